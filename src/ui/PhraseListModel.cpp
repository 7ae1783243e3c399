/*
 * Serves the phrase book to the view row by row, together with a mark on the rows a search found.
 * setMatches replaces the marked rows and reports the span affected; the view then asks data
 * again, which looks each row up with isMatch.
 */
#include "ui/PhraseListModel.h"

#include <algorithm>
#include <utility>

PhraseListModel::PhraseListModel(sorvanto::PhraseBook book, QObject* parent)
    : QAbstractListModel(parent)
    , book_(std::move(book))
{
}

int PhraseListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : book_.size();
}

QVariant PhraseListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= book_.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Made for the rows in sight only, when they are drawn.
        return QString::fromStdString(book_.text(index.row()));
    case MatchRole:
        return isMatch(index.row());
    default:
        return {};
    }
}

Qt::ItemFlags PhraseListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

void PhraseListModel::setMatches(std::vector<int> rows)
{
    if (rows == matches_)
        return;
    // Only the rows between the first and the last that changed are drawn again.
    int first = book_.size();
    int last = -1;
    // Ascending order makes front and back the extremes of each list: going from {3, 8} to {5}
    // redraws rows 3 to 8, which covers old marks as well as new ones.
    for (const std::vector<int>* list : {&matches_, &rows}) {
        if (!list->empty()) {
            first = std::min(first, list->front());
            last = std::max(last, list->back());
        }
    }
    // Stored before the signal, since a view may read MatchRole while handling it.
    matches_ = std::move(rows);
    if (first <= last)
        emit dataChanged(index(first), index(last), {MatchRole});
}

bool PhraseListModel::isMatch(int row) const
{
    return std::binary_search(matches_.begin(), matches_.end(), row);
}
