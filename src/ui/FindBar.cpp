#include "ui/FindBar.h"

#include "ui_FindBar.h"

#include "platform/Application.h"

#include <QKeyEvent>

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
    show();
    raise();
    // Not a focus reason that selects the text by itself: the typed text is to be typed on from.
    ui_->FindEdit->setFocus(Qt::OtherFocusReason);
    if (typed.isEmpty())
        ui_->FindEdit->selectAll();
    else
        ui_->FindEdit->setText(typed);
}

void TFindBar::showMatches(int ordinal, int count, bool close)
{
    if (text().isEmpty())
        ui_->FindCount->clear();
    else if (count == 0)
        ui_->FindCount->setText(tr("No match"));
    else if (ordinal == 0 && close)
        ui_->FindCount->setText(count == 1 ? tr("1 close match") : tr("%n close matches", nullptr, count));
    else if (ordinal == 0)
        // English has a form of its own for one; Qt's plural forms come only with a translation.
        ui_->FindCount->setText(count == 1 ? tr("1 match") : tr("%n matches", nullptr, count));
    else if (close)
        //: Which of the close (not exact) matches is selected, and how many there are: "3 / 12 close".
        ui_->FindCount->setText(tr("%1 / %2 close").arg(ordinal).arg(count));
    else
        //: Which of the matches is selected, and how many there are: "3 / 12".
        ui_->FindCount->setText(tr("%1 / %2").arg(ordinal).arg(count));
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
