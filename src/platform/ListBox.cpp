#include "platform/ListBox.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QHoverEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringList>
#include <QToolTip>

#include <algorithm>
#include <utility>

TListBox::TListBox(QWidget* parent)
    : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    // An input method composes what is typed here too, and its commit reaches KeyPress whole: the first
    // letter is not left behind in raw form.
    setAttribute(Qt::WA_InputMethodEnabled);
}

void TListBox::setModel(QAbstractItemModel* model)
{
    QListView::setModel(model);
    // The item view's own default; a list box starts with nothing selected or current.
    if (selectionModel())
        selectionModel()->clearCurrentIndex();
}

void TListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QListView::selectionChanged(selected, deselected);
    emit ItemIndexChanged();
    if (ItemIndex() >= 0)
        emit Click();
}

int TListBox::count() const
{
    return model() ? model()->rowCount() : 0;
}

QString TListBox::itemText(int row) const
{
    return model() ? model()->index(row, 0).data().toString() : QString();
}

QRect TListBox::rowRect(int row) const
{
    return model() ? visualRect(model()->index(row, 0)) : QRect();
}

void TListBox::scrollToRow(int row, ScrollHint hint)
{
    if (model())
        scrollTo(model()->index(row, 0), hint);
}

void TListBox::setCoveredBottom(int height)
{
    setViewportMargins(0, 0, 0, height);
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

int TListBox::ItemIndex() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TListBox::setItemIndex(int index)
{
    if (!selectionModel())
        return;
    if (index < 0 || index >= count()) {
        selectionModel()->clearCurrentIndex();
        clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(model()->index(index, 0), QItemSelectionModel::ClearAndSelect);
}

void TListBox::setRowNote(RowNote note)
{
    rowNote_ = std::move(note);
}

void TListBox::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex hit = indexAt(event->position().toPoint());
    if (!hit.isValid()) {
        // Below the last row there is nothing to choose. The item view would clear the selection there,
        // leaving the item that is still sounding shown as not chosen; a list box keeps it.
        event->accept();
        return;
    }
    const bool againOnSelected =
        event->button() == Qt::LeftButton && hit.isValid() && selectionModel()->isSelected(hit);
    QListView::mousePressEvent(event);
    // A press on a different row changes the selection and raises Click through the selection signal.
    if (againOnSelected && selectionModel()->isSelected(hit))
        emit Click();
}

void TListBox::focusInEvent(QFocusEvent* event)
{
    const bool hadCurrent = currentIndex().isValid();
    QListView::focusInEvent(event);
    // The item view makes the first row current when the focus arrives by keyboard; that row is not
    // selected and would make the first arrow key skip it. Keep "nothing selected" meaning nothing
    // current, so Down then selects the first row.
    if (!hadCurrent && currentIndex().isValid() && !selectionModel()->isSelected(currentIndex()))
        selectionModel()->clearCurrentIndex();
    viewport()->update();
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const QString text = event->text();
    if (!(event->modifiers() & commands) && !text.isEmpty() && text != QLatin1String(" ") &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); })) {
        emit KeyPress(text);
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void TListBox::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    viewport()->update();
}

void TListBox::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    // The focus frame is drawn around the current row; with none, around the rows' whole area, so the
    // keyboard's place shows also before the first arrow key.
    if (hasFocus() && !currentIndex().isValid()) {
        QPainter painter(viewport());
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
    }
}

void TListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    if (!current.isValid() || !previous.isValid())
        viewport()->update(); // the whole area's focus frame comes or goes
    // The item view takes input methods only on a row it could edit; these rows are never edited, and
    // what is typed is handed on whatever the row.
    setAttribute(Qt::WA_InputMethodEnabled);
}

void TListBox::inputMethodEvent(QInputMethodEvent* event)
{
    // Only what the input method commits counts; what it is still composing it shows by itself.
    if (!event->commitString().isEmpty())
        emit KeyPress(event->commitString());
    event->accept();
}

void TListBox::contextMenuEvent(QContextMenuEvent* event)
{
    QModelIndex row = currentIndex();
    QPoint at;
    if (event->reason() == QContextMenuEvent::Mouse) {
        // On a row only (the viewport's coordinates); the right press has just selected it, as any
        // press does.
        row = indexAt(event->pos());
        at = event->globalPos();
    }
    if (actions().isEmpty() || !row.isValid() || !selectionModel()->isSelected(row))
        return;
    if (event->reason() != QContextMenuEvent::Mouse) {
        scrollTo(row);
        at = viewport()->mapToGlobal(visualRect(row).center());
    }
    QMenu menu(this);
    menu.addActions(actions());
    menu.exec(at);
}

bool TListBox::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverMove)
        pointer_ = static_cast<QHoverEvent*>(event)->position().toPoint();
    else if (event->type() == QEvent::HoverLeave)
        pointer_.reset();
    if (event->type() != QEvent::ToolTip)
        return QListView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex row = indexAt(help->pos());
    if (!row.isValid()) {
        QToolTip::hideText();
        return true;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(row);
    const QRect textRoom = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
    const QString text = row.data().toString();
    QStringList lines;
    if (option.fontMetrics.horizontalAdvance(text) > textRoom.width())
        lines.append(text);
    if (rowNote_) {
        const QString note = rowNote_(row.row());
        if (!note.isEmpty())
            lines.append(note);
    }
    if (lines.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), lines.join(QLatin1Char('\n')), viewport(), option.rect);
    return true;
}

void TListBox::verticalScrollbarValueChanged(int value)
{
    // After every scroll step the item view asks the display server where the pointer is, to move the
    // hover highlight to the row now under it. That is a round trip: a held arrow key that scrolls the
    // list waits on every press for as long as the server is busy. The list knows where the pointer is
    // from its own hover events, so it moves the highlight from that. (The base's other work, fetching
    // more rows, never applies: every row is there from the start.)
    Q_UNUSED(value);
    if (!pointer_)
        return;
    QHoverEvent move(QEvent::HoverMove, *pointer_, viewport()->mapToGlobal(*pointer_), *pointer_);
    QCoreApplication::sendEvent(viewport(), &move);
}
