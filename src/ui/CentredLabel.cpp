#include "ui/CentredLabel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <memory>
#include <vector>

namespace {

// The end of a line's words: before the spaces and the sentence punctuation that close it. A line of
// nothing but punctuation is all words.
int wordsEnd(const QString& text, int start, int end)
{
    int at = end;
    while (at > start && (text[at - 1].isSpace() || text[at - 1].category() == QChar::Punctuation_Other))
        --at;
    return at > start ? at : end;
}

// The end of a line's text before the spaces that close it.
int inkEnd(const QString& text, int start, int end)
{
    while (end > start && text[end - 1].isSpace())
        --end;
    return end;
}

// The text laid out in lines of at most `width`, each placed with its words centred on the middle of
// that width, from the top down; `needed` is the room it takes with each line's hanging punctuation
// kept inside it on both sides.
struct CentredLines {
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    QSizeF needed;
};

CentredLines layOut(const QString& text, const QFont& font, int width)
{
    CentredLines lines;
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    const QFontMetricsF metrics(font);
    qreal y = 0;
    for (const QString& alternative : text.split(QLatin1Char('/'))) {
        auto& layout = lines.paragraphs.emplace_back(std::make_unique<QTextLayout>(alternative, font));
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            const int start = line.textStart();
            const int end = start + line.textLength();
            // The width of the line's text, trailing spaces left out, also where one long word runs
            // past the width; the hanging punctuation's share of it.
            const int words = wordsEnd(alternative, start, end);
            const qreal hanging =
                metrics.horizontalAdvance(alternative.mid(words, inkEnd(alternative, start, end) - words));
            const qreal wordsWidth = line.naturalTextWidth() - hanging;
            const qreal x = (width - wordsWidth) / 2;
            line.setPosition(QPointF(x, y));
            lines.needed.setWidth(qMax(lines.needed.width(), wordsWidth + 2 * hanging));
            y += line.height();
        }
        layout->endLayout();
    }
    lines.needed.setHeight(y);
    return lines;
}

qreal topOf(const QRect& room, Qt::Alignment alignment, qreal height)
{
    if (alignment & Qt::AlignBottom)
        return room.bottom() + 1 - height;
    if (alignment & Qt::AlignVCenter)
        return room.top() + (room.height() - height) / 2;
    return room.top();
}

} // namespace

TCentredLabel::TCentredLabel(QWidget* parent)
    : QLabel(parent)
{
}

QSize TCentredLabel::neededSize(const QFont& font, int width) const
{
    const QSizeF needed = layOut(text(), font, width).needed;
    return {qCeil(needed.width()), qCeil(needed.height())};
}

void TCentredLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect();
    const CentredLines lines = layOut(text(), font(), room.width());
    painter.setPen(palette().color(foregroundRole()));
    const QPointF origin(room.left(), topOf(room, alignment(), lines.needed.height()));
    for (const auto& paragraph : lines.paragraphs)
        paragraph->draw(&painter, origin);
}
