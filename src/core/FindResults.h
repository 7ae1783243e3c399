#pragma once

#include "core/PhraseFinder.h"

#include <future>
#include <memory>
#include <string_view>
#include <vector>

namespace sorvanto {

// What the find bar has found for its text, and how its keys step through it: the results best first
// (PhraseFinder), the row a pasted text names whole, and which result a row is.
//
// The search it finds with is made from the list built into the program, once: on a thread of its
// own after prepare(), so that the first key typed does not wait for it, or else at the first
// update. Everything else runs on the thread that calls it.
class FindResults {
public:
    FindResults();
    ~FindResults();

    // Starts making the search on a thread of its own; once only.
    void prepare();

    // Finds `query` anew.
    void update(std::string_view query);
    void clear();

    const std::vector<FoundPhrase>& found() const { return found_; }
    // The rows found, in list order, to mark them.
    std::vector<int> rows() const;

    // How many of the results are exact (exact, pinyin, romanization), close, or related (found through
    // other characters, synonyms, or shared words).
    struct Counts {
        int exact = 0;
        int close = 0;
        int related = 0;
        int total() const { return exact + close + related; }
    };
    Counts counts() const;

    // Which result `row` is, from 1 in the order found; 0 when it is none.
    int ordinal(int row) const;
    // Whether `row` is a result that was not found exactly: "close" or "related".
    bool isClose(int row) const;
    bool isRelated(int row) const;

    // The result Enter, F3 or Down (forward) or Shift+F3 or Up goes to from the selected row (-1 for
    // none); -1 with no result. A pasted row is gone to first. From a result, the one after or before
    // it, round the ends; from elsewhere, the exact match after or before the selection in list order
    // as ever, or, with none, the best result (forward) or the last.
    int ahead(int selected, bool forward) const;
    // The result Ctrl+Enter and Shift+Enter act on: the selected row when it is a result, else the
    // one Enter goes to; -1 with no result.
    int current(int selected) const { return ordinal(selected) > 0 ? selected : ahead(selected, true); }

private:
    const PhraseFinder& finder();

    std::future<std::unique_ptr<PhraseFinder>> making_;
    std::unique_ptr<PhraseFinder> finder_;
    std::vector<FoundPhrase> found_;
    std::vector<int> exactRows_; // in list order
    int pastedRow_ = -1;
};

} // namespace sorvanto
