/*
 * Reads word lists, one entry a line, into a lexicon and looks entries up by scanning them all.
 * parse() cuts a line with fields(), finds its kind and has splitWord() fill in the syllables; a
 * bad line is reported and left out, and the rest is still read. Lookups return positions in
 * entries_, and where two entries fit equally well the earlier one wins, so the order of the list
 * matters.
 */
#include "core/KoreanLexicon.h"

#include "core/Hangul.h"
#include "core/Utf8.h"

#include <iterator>
#include <utility>

namespace sorvanto {

namespace {

using Kind = LexiconEntry::Kind;

// Made from the list of kinds, so the names parse() accepts and those its message offers stay the
// same.
constexpr std::pair<std::string_view, Kind> kKinds[] = {
#define SORVANTO_LEXICON_KIND_NAME(kind, name) {name, Kind::kind},
    SORVANTO_LEXICON_KINDS(SORVANTO_LEXICON_KIND_NAME)
#undef SORVANTO_LEXICON_KIND_NAME
};

std::string kindNames()
{
    std::string out;
    for (const auto& [name, kind] : kKinds) {
        // The last name is joined by "or", the others by commas: a, b or c.
        if (!out.empty())
            out += kind == std::end(kKinds)[-1].second ? " or " : ", ";
        out += name;
    }
    return out;
}

// "word", in quotes; built up piece by piece, as GCC 12 warns wrongly of a literal + std::string.
std::string quoted(std::string_view word)
{
    std::string out = "\"";
    out += word;
    out += '"';
    return out;
}

// A carriage return counts as blank, so lines ending in CR LF read like the others.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The pieces point into the line's own text and are valid only as long as it is.
std::vector<std::string_view> fields(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && !isBlank(line[at]))
            ++at;
        // Blanks at the end of the line leave an empty piece, which is dropped.
        if (at > start)
            out.push_back(line.substr(start, at - start));
    }
    return out;
}

// The word with its one mark taken apart; an error message when it is not Hangul syllables with
// exactly the marks its kind needs.
std::optional<std::string> splitWord(std::string_view word, LexiconEntry& entry)
{
    // marked() goes by the kind, so the caller sets that first. On an error the entry may be half
    // filled and must be thrown away.
    const bool marked = entry.marked();
    int marks = 0;
    // U+FFFD is no Hangul syllable, so a character replaced by it fails the test below.
    for (const char32_t c : decodeUtf8(word, U'\uFFFD')) {
        // 가|나 puts 가 in `before` and 나 in `after`; a word without a mark goes into `before` whole,
        // where entry() and entryStarting() look for it.
        if (c == U'|') {
            ++marks;
            continue;
        }
        if (!isHangulSyllable(c))
            return quoted(word) + " holds something that is not a Hangul syllable";
        (marks == 0 ? entry.before : entry.after).push_back(c);
    }
    if (marked && marks != 1)
        return quoted(word) + " needs one | where the sound changes";
    if (!marked && marks != 0)
        return quoted(word) + " is of a kind written without |";
    // `before` may be empty in a marked entry: |나 fits whatever syllable stands ahead of the
    // boundary.
    if (marked && entry.after.empty())
        return quoted(word) + " has no syllable after its |";
    if (!marked && entry.before.empty())
        return "no word";
    return std::nullopt;
}

} // namespace

KoreanLexicon::KoreanLexicon(std::vector<LexiconEntry> entries)
    : entries_(std::move(entries))
{
}

KoreanLexicon KoreanLexicon::parse(std::string_view text, std::vector<std::string>* errors)
{
    std::vector<LexiconEntry> entries;
    const auto report = [&](int line, const std::string& message) {
        if (!errors)
            return;
        std::string said = "line ";
        said += std::to_string(line);
        said += ": ";
        said += message;
        errors->push_back(std::move(said));
    };
    int number = 0;
    // After the last line `start` is one past the size, which ends the loop. A text ending in a
    // newline gives one more, empty line, which is skipped.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before anything is skipped, so blank and comment lines keep the reported numbers
        // true to the text.
        ++number;
        // A # starts a comment anywhere on the line, even within a word.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const std::vector<std::string_view> parts = fields(line);
        if (parts.empty())
            continue;
        if (parts.size() != 2) {
            report(number, "an entry is a word and its kind, separated by spaces");
            continue;
        }
        LexiconEntry entry;
        bool known = false;
        for (const auto& [name, kind] : kKinds) {
            if (parts[1] == name) {
                entry.kind = kind;
                known = true;
            }
        }
        if (!known) {
            report(number, "unknown kind " + quoted(parts[1]) + " (" + kindNames() + ")");
            continue;
        }
        if (const auto error = splitWord(parts[0], entry)) {
            report(number, *error);
            continue;
        }
        entry.line = number;
        entry.written = std::string(parts[0]);
        bool repeated = false;
        // The first entry stays and the repeat is reported. Marked entries clash even when their
        // kinds differ, because boundaryEntry() does not look at the kind.
        for (const LexiconEntry& earlier : entries) {
            // A mark takes one entry; a word without one may be of several kinds (걸: a bound noun,
            // and an ending).
            if (earlier.before == entry.before && earlier.after == entry.after &&
                (entry.marked() ? earlier.marked() : earlier.kind == entry.kind)) {
                report(number, quoted(entry.written) + " is already on line " + std::to_string(earlier.line));
                repeated = true;
            }
        }
        if (!repeated)
            entries.push_back(std::move(entry));
    }
    return KoreanLexicon(std::move(entries));
}

const KoreanLexicon& KoreanLexicon::builtIn()
{
    // Made at the first call and kept until the program ends, so the reference and positions in it
    // stay good.
    static const KoreanLexicon lexicon = [] {
        // Each text is parsed by itself, so repeats are found only within one, and `line` counts
        // from that text's own start.
        std::vector<LexiconEntry> entries =
            parse(std::string_view(kKoreanLexiconText, kKoreanLexiconTextSize)).entries_;
        // The loop holds a member of the temporary lexicon directly, which keeps the whole of it
        // alive until the loop ends.
        for (LexiconEntry& entry :
             parse(std::string_view(kKoreanGrammarText, kKoreanGrammarTextSize)).entries_) {
            entry.grammar = true;
            entries.push_back(std::move(entry));
        }
        return KoreanLexicon(std::move(entries));
    }();
    return lexicon;
}

// Finds the marked entry whose mark falls at `at` and whose syllables stand on both sides of it in
// the word; the longest wins.
std::optional<std::size_t> KoreanLexicon::boundaryEntry(std::u32string_view word, std::size_t at) const
{
    std::optional<std::size_t> best;
    std::size_t bestLength = 0;
    // A boundary needs a syllable on each side.
    if (at == 0 || at >= word.size())
        return best;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const LexiconEntry& entry = entries_[i];
        // The sizes are checked before the cuts below: with `at` 1 and two syllables in `before`,
        // the unsigned start would wrap round and substr would throw.
        if (!entry.marked() || entry.before.size() > at || entry.after.size() > word.size() - at)
            continue;
        if (word.substr(at - entry.before.size(), entry.before.size()) != entry.before ||
            word.substr(at, entry.after.size()) != entry.after)
            continue;
        const std::size_t length = entry.before.size() + entry.after.size();
        // Three syllables beat two; at equal length the earlier entry stays.
        if (!best || length > bestLength) {
            best = i;
            bestLength = length;
        }
    }
    return best;
}

// Compares `before` alone, which is the whole word for a kind without a mark.
std::optional<std::size_t> KoreanLexicon::entry(Kind kind, std::u32string_view syllables) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].kind == kind && entries_[i].before == syllables)
            return i;
    }
    return std::nullopt;
}

// Of several entries the text starts with, the one with the longest `before` wins, so a
// two-syllable word is preferred to its own first syllable.
std::optional<std::size_t> KoreanLexicon::entryStarting(Kind kind, std::u32string_view text) const
{
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const LexiconEntry& e = entries_[i];
        if (e.kind == kind && text.starts_with(e.before) &&
            (!best || e.before.size() > entries_[*best].before.size()))
            best = i;
    }
    return best;
}

} // namespace sorvanto
