#pragma once

#include <QListView>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

// A single-selection list of text rows, shown from a model (setModel): one line of its display text
// each, all of one height, so only the rows in sight are ever laid out.
//
// Click is raised once for every user action that selects a row: a mouse press or a key (arrows, Page
// Up/Down, Home/End) that moves the selection, and also a mouse press on the row already selected, so
// the user can ask for the same row again. Moving the focus into the list selects nothing.
//
// A row's tooltip shows its note (setRowNote); a row too wide for the list shows its whole text there
// first, and the note on a line of its own below it. The list's actions (addAction) are its popup
// menu: a right click on a row, or the Menu key, opens them by the selected row. Text typed into the
// list, by key or through an input method, is not a search of the list's own: it is handed on as
// KeyPress (Space aside, which is a key and not text).
//
// While the list has the keyboard focus, a dotted frame marks the current row, or the whole list while
// there is none.
//
// A widget laid over the list's bottom edge, such as a find bar, is made known with setCoveredBottom:
// the rows are then shown, scrolled to and paged above it, so the selected row is never under it.
class TListBox : public QListView {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

    // The selected row, counted from 0; -1 while nothing is selected.
    int ItemIndex() const;
    void setItemIndex(int index);

    // The rows: how many, and the text each shows.
    int count() const;
    QString itemText(int row) const;

    // Where a row is in the viewport's coordinates, and scrolling it into sight.
    QRect rowRect(int row) const;
    void scrollToRow(int row, ScrollHint hint = EnsureVisible);

    // The height of what covers the list's bottom edge; 0 for nothing.
    void setCoveredBottom(int height);

    // What the tooltip adds about a row, by its position, counted from 0; asked for only when the
    // pointer rests on that row. Empty: nothing to add.
    using RowNote = std::function<QString(int row)>;
    void setRowNote(RowNote note);

    void setModel(QAbstractItemModel* model) override;

signals:
    void ItemIndexChanged(); // before Click, and also when the selection is cleared
    void Click();
    void KeyPress(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

protected slots:
    void verticalScrollbarValueChanged(int value) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    RowNote rowNote_;
    std::optional<QPoint> pointer_; // where the pointer is over the rows, in the viewport's coordinates
};
