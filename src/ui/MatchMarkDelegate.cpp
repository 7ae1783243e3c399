/*
 * Gives the rows that the model flags through MatchRole a tinted background, set in the style
 * option before the row is painted.
 */
#include "ui/MatchMarkDelegate.h"

#include "ui/PhraseListModel.h"

#include <QColor>

namespace {

// How much of the selection colour the mark takes; the rest is the list's own background.
constexpr double kMarkTone = 0.22;

QColor mixed(const QColor& over, const QColor& under, double share)
{
    // The cast cuts off the fraction, so the added 0.5 rounds to nearest: 0 over 255 at 0.22 gives
    // 198.9, kept as 199.
    const auto channel = [share](int a, int b) {
        return static_cast<int>(a * share + b * (1.0 - share) + 0.5);
    };
    return QColor(channel(over.red(), under.red()), channel(over.green(), under.green()),
                  channel(over.blue(), under.blue()));
}

} // namespace

void MatchMarkDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Taking both colours from the Active group keeps the tone the same when the window loses
    // focus.
    if (index.data(PhraseListModel::MatchRole).toBool())
        option->backgroundBrush = mixed(option->palette.color(QPalette::Active, QPalette::Highlight),
                                        option->palette.color(QPalette::Active, QPalette::Base), kMarkTone);
}
