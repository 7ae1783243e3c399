#include "ui/InterlinearLabel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include <vector>

namespace {

// A word's text split into its words proper and the sentence punctuation that closes it.
struct Split {
    QString words;
    QString hanging;
};

Split splitHanging(const QString& text)
{
    qsizetype at = text.size();
    while (at > 0 && (text[at - 1].isSpace() || text[at - 1].category() == QChar::Punctuation_Other))
        --at;
    if (at == 0)
        return {text, QString()};
    return {text.left(at), text.mid(at)};
}

// One word placed: the middle of its column, where the Korean and the romanization are both centred.
struct Placed {
    const TInterlinearLabel::Word* word;
    qreal centre;
    qreal top;
};

struct Fonts {
    QFont korean;
    QFont romanization;
};

Fonts fontsFor(const QFont& korean)
{
    QFont romanization = korean;
    romanization.setPixelSize(qMax(1, qRound(korean.pixelSize() * TInterlinearLabel::kRomanizationScale)));
    return {korean, romanization};
}

// The gloss broken into lines of at most `width` and each line centred on its words; `needed` is the
// room it takes with the hanging punctuation of each line kept inside it on both sides.
struct Layout {
    std::vector<Placed> words;
    QSizeF needed;
    qreal romanizationOffset = 0; // from a line's top to its romanization's top
};

Layout layOut(const QList<TInterlinearLabel::Line>& lines, const QFont& font, int width)
{
    const Fonts fonts = fontsFor(font);
    const QFontMetricsF korean(fonts.korean);
    const QFontMetricsF romanization(fonts.romanization);
    const qreal gap = korean.horizontalAdvance(QLatin1Char(' ')) * 1.5; // between two words' columns
    const qreal lineHeight = korean.height() + romanization.height();
    const qreal lineGap = korean.height() * 0.3; // so that each romanization reads with the Korean above it
    Layout layout;
    layout.romanizationOffset = korean.height();
    qreal y = 0;
    struct Cell {
        const TInterlinearLabel::Word* word;
        qreal column;  // the wider of the word's Korean and romanization, punctuation left out
        qreal hanging; // the wider of their punctuation, which hangs to the column's right
    };
    const auto placeLine = [&](const std::vector<Cell>& cells) {
        if (cells.empty())
            return;
        qreal wordsWidth = 0;
        for (const Cell& cell : cells)
            wordsWidth += cell.column;
        wordsWidth += gap * static_cast<qreal>(cells.size() - 1);
        const qreal hanging = cells.back().hanging;
        layout.needed.setWidth(qMax(layout.needed.width(), wordsWidth + 2 * hanging));
        qreal x = (width - wordsWidth) / 2;
        for (const Cell& cell : cells) {
            layout.words.push_back({cell.word, x + cell.column / 2, y});
            x += cell.column + gap;
        }
        y += lineHeight + lineGap;
    };
    for (const TInterlinearLabel::Line& line : lines) {
        std::vector<Cell> cells;
        qreal used = 0;
        for (const TInterlinearLabel::Word& word : line) {
            const Split k = splitHanging(word.korean);
            const Split r = splitHanging(word.romanization);
            const Cell cell{
                &word, qMax(korean.horizontalAdvance(k.words), romanization.horizontalAdvance(r.words)),
                qMax(korean.horizontalAdvance(k.hanging), romanization.horizontalAdvance(r.hanging))};
            const qreal wider = used + (cells.empty() ? 0 : gap) + cell.column;
            if (!cells.empty() && wider + 2 * cell.hanging > width) {
                placeLine(cells);
                cells.clear();
                used = 0;
            }
            used += (cells.empty() ? 0 : gap) + cell.column;
            cells.push_back(cell);
            if (cells.size() == 1) // a word wider than the line stands on its own and tells the need
                layout.needed.setWidth(qMax(layout.needed.width(), cell.column + 2 * cell.hanging));
        }
        placeLine(cells);
    }
    layout.needed.setHeight(qMax<qreal>(0, y - lineGap));
    return layout;
}

} // namespace

TInterlinearLabel::TInterlinearLabel(QWidget* parent)
    : QWidget(parent)
{
}

void TInterlinearLabel::setLines(const QList<Line>& lines)
{
    lines_ = lines;
    update();
}

void TInterlinearLabel::setRomanizationColor(const QColor& color)
{
    romanizationColor_ = color;
    update();
}

QSize TInterlinearLabel::neededSize(const QFont& font, int width) const
{
    const QSizeF needed = layOut(lines_, font, width).needed;
    return {qCeil(needed.width()), qCeil(needed.height())};
}

void TInterlinearLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect room = contentsRect();
    const Fonts fonts = fontsFor(font());
    const Layout layout = layOut(lines_, fonts.korean, room.width());
    const QFontMetricsF korean(fonts.korean);
    const QFontMetricsF romanization(fonts.romanization);
    // The block centred in the room, top to bottom.
    const QPointF origin(room.left(), room.top() + (room.height() - layout.needed.height()) / 2);
    for (const Placed& placed : layout.words) {
        const Split k = splitHanging(placed.word->korean);
        const Split r = splitHanging(placed.word->romanization);
        const qreal top = origin.y() + placed.top;
        const qreal centre = origin.x() + placed.centre;
        // Each centred on its ink, not its advance: the side bearings of 서 and of g differ, and the
        // eye lines up what it sees.
        const auto inkLeft = [centre](const QFontMetricsF& metrics, const QString& words) {
            const QRectF ink = metrics.tightBoundingRect(words);
            return centre - ink.left() - ink.width() / 2;
        };
        painter.setFont(fonts.korean);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(QPointF(inkLeft(korean, k.words), top + korean.ascent()), k.words + k.hanging);
        painter.setFont(fonts.romanization);
        painter.setPen(romanizationColor_.isValid() ? romanizationColor_ : palette().color(foregroundRole()));
        painter.drawText(
            QPointF(inkLeft(romanization, r.words), top + layout.romanizationOffset + romanization.ascent()),
            r.words + r.hanging);
    }
}
