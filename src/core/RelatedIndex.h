#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorvanto {

// Ranks texts by how much of a query they share, words in any order, with words missing allowed on
// either side: BM25, the ranking of search engines, over the texts' terms. A term is a Chinese
// character or two neighbouring ones, a Hangul syllable or two neighbouring ones (spaces left out),
// or a run of Latin letters and digits. A rare term counts for more than a common one: 洗手间 for
// more than 的, 吗 or 我. Made once for all the texts; a query then costs what its terms' postings do.
class RelatedIndex {
public:
    // `texts` folded as the search folds them (lower case, half width).
    explicit RelatedIndex(const std::vector<std::u32string>& texts);

    // A query's terms, each with the weight it counts with.
    struct Term {
        std::uint64_t key;
        double weight;
    };
    // The terms of `text`; with `pairsOnly`, only the pairs of characters and the words, as for a
    // synonym, whose single characters say little (洗 and 手 of 洗手间).
    static void addTerms(std::u32string_view text, double weight, std::vector<Term>& terms,
                         bool pairsOnly = false);

    // Each text's score for the terms (0 for none shared); a term given twice counts once, at its
    // highest weight.
    std::vector<double> scores(std::vector<Term> terms) const;

private:
    struct Posting {
        int text;
        double score; // what the term adds to this text, before the query's weight
    };
    std::vector<std::uint64_t> keys_; // every term of the texts, sorted
    std::vector<std::size_t> starts_; // where each key's postings start, and one past the last's end
    std::vector<Posting> postings_;
    std::size_t size_ = 0;
};

} // namespace sorvanto
