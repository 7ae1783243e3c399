#include "ui/ListHint.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Between the note and the list's edges, and around its text.
constexpr int kMargin = 6;

} // namespace

TListHint::TListHint(QAbstractScrollArea* list)
    : QLabel(list->parentWidget())
    , list_(list)
{
    setObjectName(QStringLiteral("ListHint"));
    //: A note at the bottom of the list the first time it has the focus: what typing and the keys do.
    setText(tr("Type to find · Ctrl+Enter shows large · Shift+Enter says slowly"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_StyledBackground);
    hide();
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
}

void TListHint::appear()
{
    shown_ = true;
    adjustSize();
    // Centred over the rows, just above the list's bottom edge.
    const int rowsWidth =
        list_->width() - (list_->verticalScrollBar()->isVisible() ? list_->verticalScrollBar()->width() : 0);
    const int width = qMin(sizeHint().width() + 2 * kMargin, rowsWidth - 2 * kMargin);
    const QRect area = list_->geometry();
    setGeometry(area.left() + (rowsWidth - width) / 2, area.bottom() + 1 - kMargin - height(), width,
                height());
    show();
    raise();
}

bool TListHint::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == list_ && !shown_)
            appear();
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
        if (isVisible())
            hide();
        break;
    default:
        break;
    }
    return QLabel::eventFilter(watched, event);
}

void TListHint::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    hide();
}
