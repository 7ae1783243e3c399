#include "ui/FindBar.h"

#include "ui_FindBar.h"

#include "platform/Application.h"

#include "core/FindResults.h"
#include "core/PhraseFinder.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QStringList>

#include <algorithm>

TFindBar::TFindBar(QWidget* parent)
    : QWidget(parent)
    , ui_(std::make_unique<Ui::TFindBar>())
{
    ui_->setupUi(this);
    // Its background comes from the window's skin.
    setAttribute(Qt::WA_StyledBackground);
    ui_->FindEdit->installEventFilter(this);
    connect(ui_->FindEdit, &QLineEdit::textChanged, this, &TFindBar::Change);
    // A query is the user's own text, which may hold Chinese characters no phrase has.
    connect(ui_->FindEdit, &QLineEdit::textChanged, this, [](const QString& query) {
        if (Application)
            Application->coverText(query);
    });
    connect(ui_->FindClose, &QToolButton::clicked, this, &TFindBar::dismiss);
}

TFindBar::~TFindBar() = default;

QString TFindBar::text() const
{
    return ui_->FindEdit->text();
}

void TFindBar::open(const QString& typed)
{
    keepCountWidth();
    show();
    raise();
    // Not a focus reason that selects the text by itself: the typed text is to be typed on from.
    ui_->FindEdit->setFocus(Qt::OtherFocusReason);
    if (typed.isEmpty())
        ui_->FindEdit->selectAll();
    else
        ui_->FindEdit->setText(typed);
}

void TFindBar::showMatches(const sorvanto::FindResults& results, int selected)
{
    const sorvanto::FindResults::Counts counts = results.counts();
    const int ordinal = results.ordinal(selected);
    if (text().isEmpty())
        ui_->FindCount->clear();
    else if (counts.total() == 0)
        ui_->FindCount->setText(tr("No match"));
    else if (ordinal > 0)
        ui_->FindCount->setText(
            ordinalText(ordinal, counts.total(), results.isClose(selected), results.isRelated(selected)));
    else if (counts.related == 0)
        ui_->FindCount->setText(countText(counts.exact, counts.close));
    else if (counts.exact + counts.close == 0)
        ui_->FindCount->setText(tr("%n related", nullptr, counts.related));
    else
        //: The matches, then the related items after them: "2 matches · 3 related".
        ui_->FindCount->setText(tr("%1 · %2").arg(countText(counts.exact, counts.close),
                                                  tr("%n related", nullptr, counts.related)));
}

void TFindBar::keepCountWidth()
{
    // The count is as wide as the widest text it may say, so the find box beside it keeps its width
    // whatever the count says. Related items come only after a few matches, and at most kMostRelated.
    const int most = static_cast<int>(sorvanto::PhraseFinder::kMostRelated);
    const int few = static_cast<int>(sorvanto::PhraseFinder::kFewMatches) - 1;
    const QString related = tr("%n related", nullptr, most);
    const QStringList said{
        tr("No match"),
        countText(888, 0),
        countText(0, 888),
        tr("%1 · %2").arg(countText(few, 0), related),
        tr("%1 · %2").arg(countText(0, few), related),
        ordinalText(888, 888, true, false),
        ordinalText(most + few, most + few, false, true),
        ordinalText(888, 888, false, false),
    };
    ui_->FindCount->ensurePolished();
    const QFontMetrics metrics = ui_->FindCount->fontMetrics();
    int widest = 0;
    for (const QString& text : said)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    const QMargins margins = ui_->FindCount->contentsMargins();
    ui_->FindCount->setFixedWidth(widest + margins.left() + margins.right() + 2 * ui_->FindCount->margin());
}

QString TFindBar::countText(int exact, int close)
{
    if (exact == 0)
        return close == 1 ? tr("1 close match") : tr("%n close matches", nullptr, close);
    // English has a form of its own for one; Qt's plural forms come only with a translation.
    return exact == 1 ? tr("1 match") : tr("%n matches", nullptr, exact);
}

QString TFindBar::ordinalText(int ordinal, int count, bool close, bool related)
{
    if (close)
        //: Which of the close (not exact) matches is selected, and how many there are: "3 / 12 close".
        return tr("%1 / %2 close").arg(ordinal).arg(count);
    if (related)
        //: Which of the matches is selected, a related item and not an exact match: "4 / 12 related".
        return tr("%1 / %2 related").arg(ordinal).arg(count);
    //: Which of the matches is selected, and how many there are: "3 / 12".
    return tr("%1 / %2").arg(ordinal).arg(count);
}

bool TFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->FindEdit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (modifiers == Qt::NoModifier)
                emit Next();
            else if (modifiers == Qt::ControlModifier)
                emit ShowLarge();
            else if (modifiers == Qt::ShiftModifier)
                emit SaySlowly();
            // Any other Enter is taken too: it must not step on to another match unasked.
            return true;
        case Qt::Key_F3:
            if (modifiers & Qt::ShiftModifier)
                emit Previous();
            else
                emit Next();
            return true;
        case Qt::Key_Down:
            emit Next();
            return true;
        case Qt::Key_Up:
            emit Previous();
            return true;
        case Qt::Key_Escape:
            dismiss();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFindBar::dismiss()
{
    hide();
    emit Closed();
}
