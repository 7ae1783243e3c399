#pragma once

#include <QStyledItemDelegate>

// Draws a row the model marks as a search match (PhraseListModel::MatchRole) on a light tone of the
// selection colour, so the matches stand out in the list while a selected row stays the strongest.
class MatchMarkDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
