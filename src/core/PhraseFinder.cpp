#include "core/PhraseFinder.h"

#include "core/Hangul.h"
#include "core/PhraseBook.h"
#include "core/Simplified.h"
#include "core/Utf8.h"

#include <algorithm>
#include <numeric>

namespace sorvanto {

namespace {

// Related items are those that score at least this, and at least this share of the best one: one
// rare character alone, or a common pair, is not enough to call an item related.
constexpr double kLeastScore = 4.0;
constexpr double kLeastShareOfBest = 0.4;
// Only this much of a query is looked at for related items: none of the list's items is longer, and a
// pasted page costs no more than a phrase.
constexpr std::size_t kLongestRelatedQuery = 64;

// The Korean particles a word may end in, left out of a query: 화장실이 is searched as 화장실.
constexpr std::u32string_view kParticles[] = {U"에서", U"으로", U"이", U"가", U"은", U"는", U"을",
                                              U"를",   U"에",   U"도", U"의", U"로", U"와", U"과"};

std::u32string folded(std::string_view text)
{
    std::u32string out = decodeUtf8(text);
    for (char32_t& c : out) {
        c = halfWidth(c);
        if (c >= U'A' && c <= U'Z')
            c += U'a' - U'A';
    }
    return out;
}

std::string utf8(std::u32string_view text)
{
    std::string out;
    for (const char32_t c : text)
        appendUtf8(out, c);
    return out;
}

std::u32string without(std::u32string text, std::u32string_view marks)
{
    std::erase_if(text, [marks](char32_t c) { return marks.find(c) != std::u32string_view::npos; });
    return text;
}

bool isHangulWord(std::u32string_view word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), isHangulSyllable);
}

// The query with the particle at the end of each Korean word of two syllables or more dropped.
std::u32string withoutParticles(const std::u32string& query)
{
    std::u32string out;
    for (std::size_t at = 0; at <= query.size();) {
        const std::size_t end = std::min(query.find(U' ', at), query.size());
        std::u32string_view word = std::u32string_view(query).substr(at, end - at);
        if (isHangulWord(word))
            for (const std::u32string_view particle : kParticles)
                if (word.size() > particle.size() + 1 && word.ends_with(particle)) {
                    word.remove_suffix(particle.size());
                    break;
                }
        out.append(word);
        out.push_back(U' ');
        at = end + 1;
    }
    return out;
}

bool isLetters(const std::u32string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char32_t c) { return c >= U'a' && c <= U'z'; });
}

} // namespace

std::string_view matchKindName(MatchKind kind)
{
    switch (kind) {
    case MatchKind::Exact:
        return "exact";
    case MatchKind::Pinyin:
        return "pinyin";
    case MatchKind::Romanization:
        return "romanization";
    case MatchKind::Close:
        return "close";
    case MatchKind::Traditional:
        return "traditional";
    case MatchKind::Synonym:
        return "synonym";
    case MatchKind::Related:
        break;
    }
    return "related";
}

PhraseFinder::PhraseFinder(const PhraseBook& book)
    : search_(book)
    , synonyms_(SynonymGroups::shipped())
    , texts_([&book] {
        std::vector<std::u32string> texts;
        for (int row = 0; row < book.size(); ++row)
            texts.push_back(folded(book.text(row)));
        return texts;
    }())
    , related_(texts_)
{
    for (int row = 0; row < book.size(); ++row)
        romanizations_.push_back(without(folded(book.romanization(row)), U" -"));
    for (std::size_t group = 0; group < synonyms_.size(); ++group) {
        listWords_.emplace_back();
        for (const std::u32string& word : synonyms_.group(group))
            if (std::any_of(texts_.begin(), texts_.end(),
                            [&](const auto& text) { return text.find(word) != text.npos; }))
                listWords_.back().push_back(word);
    }
}

// A query in Latin letters found an item by its romanization or by the pinyin of its Chinese; any
// other query by its own characters.
MatchKind PhraseFinder::exactKind(int row, const std::u32string& query) const
{
    const std::size_t index = static_cast<std::size_t>(row);
    if (std::any_of(query.begin(), query.end(), [](char32_t c) { return c > 0x7F; }) ||
        texts_[index].find(query) != std::u32string::npos)
        return MatchKind::Exact;
    const std::u32string letters = without(query, U" -'");
    return !letters.empty() && romanizations_[index].find(letters) != std::u32string::npos
               ? MatchKind::Romanization
               : MatchKind::Pinyin;
}

void PhraseFinder::addFound(std::vector<FoundPhrase>& found, const std::vector<int>& rows,
                            MatchKind kind) const
{
    for (const int row : rows)
        if (std::none_of(found.begin(), found.end(), [row](const FoundPhrase& f) { return f.row == row; }))
            found.push_back({row, kind});
}

std::vector<FoundPhrase> PhraseFinder::find(std::string_view query) const
{
    const std::string cleaned = cleanQuery(query);
    std::u32string text = folded(cleaned);
    std::vector<FoundPhrase> found;
    for (const int row : search_.find(cleaned))
        found.push_back({row, exactKind(row, text)});
    const std::size_t exact = found.size();
    if (exact >= kFewMatches || std::all_of(text.begin(), text.end(), [](char32_t c) { return c == U' '; }))
        return found;
    // What the query means in other characters or words comes before what it is a slip away from.
    text.resize(std::min(text.size(), kLongestRelatedQuery));
    addVariants(found, text);
    if (found.size() > exact + kMostRelated)
        found.resize(exact + kMostRelated);
    if (exact == 0)
        addFound(found, search_.findClose(cleaned), MatchKind::Close);
    addRelated(found, text);
    return found;
}

// The query in simplified characters, and with each synonym word in it replaced by the others of its
// group, searched as the query itself is.
void PhraseFinder::addVariants(std::vector<FoundPhrase>& found, const std::u32string& query) const
{
    const std::u32string simple = simplified(query);
    if (simple != query)
        addFound(found, search_.find(utf8(simple)), MatchKind::Traditional);
    for (const SynonymGroups::Use& use : synonyms_.wordsIn(simple))
        for (const std::u32string& word : synonyms_.group(use.group)) {
            std::u32string variant = simple;
            variant.replace(use.at, use.length, word);
            if (variant != simple)
                addFound(found, search_.find(utf8(variant)), MatchKind::Synonym);
        }
    const std::u32string letters = without(query, U" '");
    if (isLetters(letters))
        for (const std::size_t group : synonyms_.groupsSpelled(letters))
            for (const std::u32string& word : synonyms_.group(group))
                addFound(found, search_.find(utf8(word)), MatchKind::Synonym);
}

void PhraseFinder::addRelated(std::vector<FoundPhrase>& found, const std::u32string& query) const
{
    const std::u32string simple = simplified(query);
    std::vector<RelatedIndex::Term> terms;
    RelatedIndex::addTerms(withoutParticles(simple), 1.0, terms);
    // A synonym counts by its pairs of characters, and only one the list uses: single characters and
    // other words would find what shares them by chance (手 of 洗手间 in 手机, 化妆 of 化妆室 in 化妆品).
    const auto addGroup = [&](std::size_t group) {
        for (const std::u32string& word : listWords_[group])
            RelatedIndex::addTerms(word, 1.0, terms, true);
    };
    for (const SynonymGroups::Use& use : synonyms_.wordsIn(simple))
        addGroup(use.group);
    const std::u32string letters = without(query, U" '");
    if (isLetters(letters))
        for (const std::size_t group : synonyms_.groupsSpelled(letters))
            addGroup(group);
    const std::vector<double> scores = related_.scores(std::move(terms));
    std::vector<int> rows(scores.size());
    std::iota(rows.begin(), rows.end(), 0);
    for (const FoundPhrase& f : found)
        rows[static_cast<std::size_t>(f.row)] = -1;
    std::erase(rows, -1);
    const auto score = [&scores](int row) { return scores[static_cast<std::size_t>(row)]; };
    const std::size_t count = std::min(rows.size(), kMostRelated);
    std::partial_sort(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(count), rows.end(),
                      [&](int a, int b) { return score(a) != score(b) ? score(a) > score(b) : a < b; });
    for (std::size_t i = 0; i < count; ++i) {
        if (score(rows[i]) < kLeastScore || score(rows[i]) < kLeastShareOfBest * score(rows[0]))
            break;
        found.push_back({rows[i], MatchKind::Related});
    }
}

} // namespace sorvanto
