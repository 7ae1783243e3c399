#pragma once

#include "core/PhraseBook.h"

#include <QAbstractListModel>

#include <vector>

// The phrase book as the list shows it: a row for each item, its text as stored. The rows a search
// matched are marked (MatchRole) until the search changes, for the view to show them apart.
class PhraseListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { MatchRole = Qt::UserRole + 1 };

    explicit PhraseListModel(sorvanto::PhraseBook book, QObject* parent = nullptr);

    const sorvanto::PhraseBook& book() const { return book_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // `rows` in ascending order; none: nothing marked.
    void setMatches(std::vector<int> rows);

private:
    bool isMatch(int row) const;

    sorvanto::PhraseBook book_;
    std::vector<int> matches_;
};
