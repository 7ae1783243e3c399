#include "core/RelatedIndex.h"

#include "core/Hangul.h"

#include <algorithm>
#include <cmath>

namespace sorvanto {

namespace {

// BM25's usual settings: how fast a term's repeats stop adding, and how much a long text is
// discounted.
constexpr double kSaturation = 1.2;
constexpr double kLengthDiscount = 0.75;
// A pair of characters says more than one alone: 机场 more than 机 and 场.
constexpr double kPairWeight = 1.5;

bool isHan(char32_t c)
{
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool isLatin(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9');
}

// Keys: one character is itself; a pair is both, with the top bit set; a Latin word is its hash with
// the next bit set. A character needs 21 bits, so none of the three meet.
constexpr std::uint64_t kPair = std::uint64_t{1} << 63;
constexpr std::uint64_t kWord = std::uint64_t{1} << 62;
constexpr std::uint64_t kMostCharacter = 0x10FFFF;

template <typename Add> void forEachTerm(std::u32string_view text, Add&& add)
{
    char32_t previous = 0; // the last Han or Hangul character, while a run of them goes on
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U' ' && previous != 0 && isHangulSyllable(previous))
            continue; // Korean is searched without its spaces
        if (isHan(c) || isHangulSyllable(c)) {
            add(std::uint64_t{c}, 1.0);
            if (previous != 0 && isHan(previous) == isHan(c))
                add(kPair | (std::uint64_t{previous} << 21) | c, kPairWeight);
            previous = c;
            continue;
        }
        previous = 0;
        if (isLatin(c)) {
            std::size_t end = i;
            while (end < text.size() && isLatin(text[end]))
                ++end;
            const std::u32string word(text.substr(i, end - i));
            add(kWord | (std::hash<std::u32string>{}(word) >> 2), 1.0);
            i = end - 1;
        }
    }
}

} // namespace

void RelatedIndex::addTerms(std::u32string_view text, double weight, std::vector<Term>& terms, bool pairsOnly)
{
    forEachTerm(text, [&](std::uint64_t key, double termWeight) {
        if (!pairsOnly || key > kMostCharacter)
            terms.push_back({key, weight * termWeight});
    });
}

RelatedIndex::RelatedIndex(const std::vector<std::u32string>& texts)
    : size_(texts.size())
{
    // Every term of every text, then sorted: each term's texts, with its repeats in each, lie together.
    std::vector<std::pair<std::uint64_t, int>> uses;
    std::vector<double> lengths(texts.size(), 0);
    for (std::size_t t = 0; t < texts.size(); ++t)
        forEachTerm(texts[t], [&](std::uint64_t key, double) {
            uses.emplace_back(key, static_cast<int>(t));
            ++lengths[t];
        });
    std::sort(uses.begin(), uses.end());
    double average = 0;
    for (const double length : lengths)
        average += length / static_cast<double>(std::max<std::size_t>(texts.size(), 1));
    const double total = static_cast<double>(texts.size());
    for (std::size_t first = 0; first < uses.size();) {
        std::size_t last = first;
        double holders = 0;
        while (last < uses.size() && uses[last].first == uses[first].first) {
            if (last == first || uses[last].second != uses[last - 1].second)
                ++holders;
            ++last;
        }
        const double idf = std::log(1 + (total - holders + 0.5) / (holders + 0.5));
        keys_.push_back(uses[first].first);
        starts_.push_back(postings_.size());
        for (std::size_t i = first; i < last;) {
            const int text = uses[i].second;
            double n = 0;
            for (; i < last && uses[i].second == text; ++i)
                ++n;
            const double length = lengths[static_cast<std::size_t>(text)];
            const double norm = kSaturation * (1 - kLengthDiscount + kLengthDiscount * length / average);
            postings_.push_back({text, idf * n * (kSaturation + 1) / (n + norm)});
        }
        first = last;
    }
    starts_.push_back(postings_.size());
}

std::vector<double> RelatedIndex::scores(std::vector<Term> terms) const
{
    std::sort(terms.begin(), terms.end(), [](const Term& a, const Term& b) {
        return a.key != b.key ? a.key < b.key : a.weight > b.weight;
    });
    std::vector<double> out(size_, 0.0);
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (i > 0 && terms[i].key == terms[i - 1].key)
            continue;
        const auto found = std::lower_bound(keys_.begin(), keys_.end(), terms[i].key);
        if (found == keys_.end() || *found != terms[i].key)
            continue;
        const std::size_t k = static_cast<std::size_t>(found - keys_.begin());
        for (std::size_t p = starts_[k]; p < starts_[k + 1]; ++p)
            out[static_cast<std::size_t>(postings_[p].text)] += terms[i].weight * postings_[p].score;
    }
    return out;
}

} // namespace sorvanto
