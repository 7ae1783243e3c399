#include "ui/ListHint.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Between the note and the list's edges.
constexpr int kMargin = 6;

} // namespace

TListHint::TListHint(QAbstractItemView* list)
    : QLabel(list->parentWidget())
    , list_(list)
{
    setObjectName(QStringLiteral("ListHint"));
    //: A note at the bottom of the list the first time it has the focus: what typing and the keys do.
    //: Two lines, each as wide as the list at most.
    setText(tr("Type to find · F1 shows all the keys\nCtrl+Enter shows large · Shift+Enter says slowly"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_StyledBackground);
    hide();
    timeout_.setSingleShot(true);
    timeout_.setInterval(kShownFor);
    connect(&timeout_, &QTimer::timeout, this, &QWidget::hide);
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
}

void TListHint::appear()
{
    shown_ = true;
    adjustSize();
    show();
    place();
    raise();
    timeout_.start();
    // The selection and the rows in sight may move under it while it stands.
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, &TListHint::place);
    if (list_->selectionModel())
        connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TListHint::place);
}

// Centred over the rows, just inside the list's bottom edge, or its top edge while the selected row
// is where it would stand at the bottom.
void TListHint::place()
{
    if (isHidden())
        return; // not yet, or gone for good
    const QScrollBar* bar = list_->verticalScrollBar();
    const int rowsWidth = list_->width() - (bar->isVisible() ? bar->width() : 0);
    const int width = qMin(sizeHint().width(), rowsWidth - 2 * kMargin);
    const QRect area = list_->geometry();
    QRect at(area.left() + (rowsWidth - width) / 2, area.bottom() + 1 - kMargin - height(), width, height());
    const QModelIndexList selected =
        list_->selectionModel() ? list_->selectionModel()->selectedIndexes() : QModelIndexList();
    if (!selected.isEmpty()) {
        const QRect row = list_->visualRect(selected.front());
        const QRect rowInParent(list_->viewport()->mapTo(parentWidget(), row.topLeft()), row.size());
        if (rowInParent.intersects(at))
            at.moveTop(area.top() + kMargin);
    }
    setGeometry(at);
}

bool TListHint::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        // By a key (Tab) or by a click, which the list gets before the click itself.
        if (watched == list_ && !shown_)
            appear();
        break;
    case QEvent::KeyPress:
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
