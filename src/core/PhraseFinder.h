#pragma once

#include "core/PhraseSearch.h"
#include "core/RelatedIndex.h"
#include "core/SynonymGroups.h"

#include <string>
#include <string_view>
#include <vector>

namespace sorvanto {

class PhraseBook;

// Why an item was found, as the find bar and sorvanto-find tell it.
enum class MatchKind { Exact, Pinyin, Romanization, Close, Traditional, Synonym, Related };

// The English word for a kind: "exact", "pinyin", "romanization", "close", "traditional", "synonym",
// "related".
std::string_view matchKindName(MatchKind kind);

struct FoundPhrase {
    int row; // 0-based
    MatchKind kind;
    friend bool operator==(const FoundPhrase&, const FoundPhrase&) = default;
};

// The search of the find bar: what the traveller means, best first.
//
// First come the items PhraseSearch finds, in list order (exact, pinyin, romanization). When these
// are few, more follow, each item once:
//  - those the query finds in its simplified characters (洗手間 finds what 洗手间 does), "traditional";
//  - those found with a word of the query replaced by another of its synonym group (厕所 finds what
//    洗手间 does; the pinyin cesuo too), "synonym";
//  - when nothing was found exactly, PhraseSearch's close matches, "close";
//  - then, best first, the items that share the query's words in any order, rare words counting for
//    more (RelatedIndex), the synonyms of its words counting too, and Korean particles and spaces left
//    out: 电梯在哪 finds 电梯, 화장실 어디 finds 화장실이 어디예요?, "related".
// The index is made once, with the finder.
class PhraseFinder {
public:
    explicit PhraseFinder(const PhraseBook& book);

    std::vector<FoundPhrase> find(std::string_view query) const;

    // Related items are added while the items found otherwise are fewer than this.
    static constexpr std::size_t kFewMatches = 3;
    // At most this many related items.
    static constexpr std::size_t kMostRelated = 12;

    const PhraseSearch& search() const { return search_; }

private:
    MatchKind exactKind(int row, const std::u32string& query) const;
    void addFound(std::vector<FoundPhrase>& found, const std::vector<int>& rows, MatchKind kind) const;
    void addVariants(std::vector<FoundPhrase>& found, const std::u32string& query) const;
    void addRelated(std::vector<FoundPhrase>& found, const std::u32string& query) const;

    PhraseSearch search_;
    SynonymGroups synonyms_;
    std::vector<std::u32string> texts_; // each item's folded text, Korean spaces kept
    std::vector<std::u32string> romanizations_;
    std::vector<std::vector<std::u32string>> listWords_; // of each synonym group, those the list uses
    RelatedIndex related_;
};

} // namespace sorvanto
