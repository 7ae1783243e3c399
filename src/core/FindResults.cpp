/*
 * Keeps the results of the last query and answers every question about them from that stored
 * state. update() and clear() set found_, exactRows_ and pastedRow_ together, so the three always
 * belong to the same query.
 */
#include "core/FindResults.h"

#include "core/MatchSteps.h"
#include "core/PhraseBook.h"

#include <algorithm>

namespace sorvanto {

namespace {

bool isExact(MatchKind kind)
{
    return kind == MatchKind::Exact || kind == MatchKind::Pinyin || kind == MatchKind::Romanization;
}

// The search over a book of its own, which no other thread touches.
std::unique_ptr<PhraseFinder> makeFinder()
{
    const PhraseBook book = PhraseBook::shipped();
    return std::make_unique<PhraseFinder>(book);
}

} // namespace

FindResults::FindResults() = default;

// A search still being made is waited for: it is a few milliseconds' work.
FindResults::~FindResults() = default;

void FindResults::prepare()
{
    // The future stays valid from the launch until get(), and finder_ is set from then on, so a
    // second call starts nothing.
    if (!finder_ && !making_.valid())
        making_ = std::async(std::launch::async, makeFinder);
}

const PhraseFinder& FindResults::finder()
{
    // get() waits for the thread and empties the future, so it can be called only once; finder_
    // keeps what it gave.
    if (!finder_)
        finder_ = making_.valid() ? making_.get() : makeFinder();
    return *finder_;
}

void FindResults::update(std::string_view query)
{
    const PhraseFinder& finder = this->finder();
    found_ = finder.find(query);
    exactRows_.clear();
    for (const FoundPhrase& f : found_)
        if (isExact(f.kind))
            exactRows_.push_back(f.row);
    pastedRow_ = finder.search().exactRow(query);
}

void FindResults::clear()
{
    found_.clear();
    exactRows_.clear();
    pastedRow_ = -1;
}

std::vector<int> FindResults::rows() const
{
    std::vector<int> rows;
    for (const FoundPhrase& f : found_)
        rows.push_back(f.row);
    // Sorts a copy: found_ must stay in the order found, which ordinal() counts by.
    std::sort(rows.begin(), rows.end());
    return rows;
}

FindResults::Counts FindResults::counts() const
{
    Counts counts;
    for (const FoundPhrase& f : found_) {
        if (isExact(f.kind))
            ++counts.exact;
        else if (f.kind == MatchKind::Close)
            ++counts.close;
        else
            ++counts.related;
    }
    return counts;
}

int FindResults::ordinal(int row) const
{
    const auto at =
        std::find_if(found_.begin(), found_.end(), [row](const FoundPhrase& f) { return f.row == row; });
    return at == found_.end() ? 0 : static_cast<int>(at - found_.begin()) + 1;
}

bool FindResults::isClose(int row) const
{
    const int at = ordinal(row);
    return at > 0 && found_[static_cast<std::size_t>(at - 1)].kind == MatchKind::Close;
}

bool FindResults::isRelated(int row) const
{
    const int at = ordinal(row);
    return at > 0 && !isExact(found_[static_cast<std::size_t>(at - 1)].kind) && !isClose(row);
}

int FindResults::ahead(int selected, bool forward) const
{
    if (found_.empty())
        return -1;
    const int at = ordinal(selected);
    // Only from a row that is no result; from a result the steps go on through found_.
    if (at == 0 && pastedRow_ >= 0)
        return pastedRow_;
    const int count = static_cast<int>(found_.size());
    // Of 5 results, the fifth forward gives (4 + 1) % 5 = 0, the first; the first backward gives
    // (0 + 4) % 5 = 4, the last. Adding count - 1 keeps the sum from going negative.
    if (at > 0)
        return found_[static_cast<std::size_t>((at - 1 + (forward ? 1 : count - 1)) % count)].row;
    if (!exactRows_.empty())
        return forward ? nextMatch(exactRows_, selected) : previousMatch(exactRows_, selected);
    return forward ? found_.front().row : found_.back().row;
}

} // namespace sorvanto
