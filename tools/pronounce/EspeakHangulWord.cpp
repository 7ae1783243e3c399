#include "EspeakHangulWord.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace sorvanto {

namespace {

// ---- Letters, as espeak-ng decomposes a syllable (conjoining jamo) ----

constexpr char32_t kFirstSyllable = 0xAC00;
constexpr char32_t kLastSyllable = 0xD7A3;
constexpr char32_t kFirstInitial = 0x1100;  // ᄀ
constexpr char32_t kSilentInitial = 0x110B; // ᄋ: espeak-ng drops it, as it says nothing
constexpr char32_t kFirstVowel = 0x1161;    // ᅡ
constexpr char32_t kLastVowel = 0x1175;     // ᅵ
constexpr char32_t kBeforeFirstFinal = 0x11A7;

std::u32string letters(std::u32string_view word)
{
    std::u32string out;
    for (const char32_t syllable : word) {
        if (syllable < kFirstSyllable || syllable > kLastSyllable)
            continue; // not for these rules: the caller gives syllables only
        const char32_t index = syllable - kFirstSyllable;
        const char32_t initial = kFirstInitial + index / (21 * 28);
        if (initial != kSilentInitial)
            out.push_back(initial);
        out.push_back(kFirstVowel + index % (21 * 28) / 28);
        if (index % 28 != 0)
            out.push_back(kBeforeFirstFinal + index % 28);
    }
    return out;
}

bool isVowelLetter(char32_t c)
{
    return c >= kFirstVowel && c <= kLastVowel;
}

// ---- espeak-ng's Korean rules (its dictsource/ko_rules) ----

// The letter groups its rules name.
constexpr std::u32string_view kStopFinals = U"ᆨᆩᆿᆮᇀᆸᇁᆺᆻᆽᆾᆪᆹᆬᆰᆱᆲᆳᆴᆵ";
constexpr std::u32string_view kIOrYVowels = U"ᅵᅣᅤᅧᅨᅭᅲ";
constexpr std::u32string_view kHFinals = U"ᇂᆭᆶ";

enum class Before : unsigned char { Any, WordStart, StopFinal, HFinal };
enum class After : unsigned char { Any, Vowel, IOrYVowel };

struct Rule {
    std::u32string_view letters; // matched here and consumed
    std::string_view phonemes;   // mnemonics separated by spaces; "'" stresses the next vowel
    Before before = Before::Any;
    After after = After::Any;
};

// Of the rules that match, espeak-ng takes the one that consumes most letters, then one with a
// condition on a neighbour, then the later one. Rules that say the same as the plain rule of their
// letter are left out, and so is one that never applies to the letters of a syllable (ㄹ at the end
// of a word).
constexpr Rule kRules[] = {
    // Initials
    {U"ᄀ", "q"},
    {U"ᄀ", "g", Before::WordStart},
    {U"ᄀ", "k-", Before::StopFinal},
    {U"ᄀ", "kh", Before::HFinal},
    {U"ᄁ", "q-"},
    {U"ᄏ", "kh"},
    {U"ᄃ", "d"},
    {U"ᄃ", "t-", Before::StopFinal},
    {U"ᄃ", "t h", Before::HFinal},
    {U"ᄄ", "t-"},
    {U"ᄐ", "t h"},
    {U"ᄇ", "b"},
    {U"ᄇ", "p", Before::WordStart},
    {U"ᄇ", "p-", Before::StopFinal},
    {U"ᄇ", "ph", Before::HFinal},
    {U"ᄈ", "p-"},
    {U"ᄑ", "ph"},
    {U"ᄉ", "s"},
    {U"ᄉ", "s-", Before::StopFinal},
    {U"ᄊ", "s-"},
    {U"ᄌ", "dZ;"},
    {U"ᄌ", "tS;", Before::WordStart},
    {U"ᄌ", "tS;-", Before::StopFinal},
    {U"ᄌ", "tS h ;", Before::HFinal},
    {U"ᄍ", "' tS;-"},
    {U"ᄎ", "tS h"},
    {U"ᄂ", "; n"},
    {U"ᄆ", "; m"},
    {U"ᄅ", "*"},
    {U"ᄒ", "h"},
    // Vowels
    {U"ᅡ", "a"},
    {U"ᅢ", "E"},
    {U"ᅣ", "j a"},
    {U"ᅤ", "j E"},
    {U"ᅥ", "@"},
    {U"ᅦ", "e"},
    {U"ᅧ", "j @"},
    {U"ᅨ", "j e"},
    {U"ᅩ", "o"},
    {U"ᅪ", "w a"},
    {U"ᅫ", "w E"},
    {U"ᅬ", "w e"},
    {U"ᅭ", "j o"},
    {U"ᅮ", "u"},
    {U"ᅯ", "w @"},
    {U"ᅰ", "w e"},
    {U"ᅱ", "w i"},
    {U"ᅲ", "j u"},
    {U"ᅳ", "u-"},
    {U"ᅴ", "u- j"}, // its rule for ㅢ after a consonant never applies: no letter is in that group
    {U"ᅵ", "i"},
    // Finals
    {U"ᆨ", "q"},
    {U"ᆨᄒ", "kh"},
    {U"ᆪ", "k"},
    {U"ᆪ", "k s", Before::Any, After::Vowel},
    {U"ᆪᄒ", "kh"},
    {U"ᆩ", "k"},
    {U"ᆩ", "k-", Before::Any, After::Vowel},
    {U"ᆩᄒ", "kh"},
    {U"ᆿ", "k"},
    {U"ᆿ", "kh", Before::Any, After::Vowel},
    {U"ᆮ", "d-"},
    {U"ᆮᄂ", "n n"},
    {U"ᆮᄆ", "m m"},
    {U"ᆮᄒ", "t h"},
    {U"ᆮ", "dZ;", Before::Any, After::IOrYVowel},
    {U"ᇀ", "t-"},
    {U"ᇀᄂ", "n n"},
    {U"ᇀᄆ", "m m"},
    {U"ᇀ", "t h", Before::Any, After::Vowel},
    {U"ᇀ", "tS; h", Before::Any, After::IOrYVowel},
    {U"ᆸ", "p"},
    {U"ᆸᄒ", "ph"},
    {U"ᆹ", "p"},
    {U"ᆹ", "p s-", Before::Any, After::Vowel},
    {U"ᆹᄒ", "p s-"},
    {U"ᇁ", "p"},
    {U"ᇁ", "ph", Before::Any, After::Vowel},
    {U"ᆺ", "t-"},
    {U"ᆺᄂ", "n n"},
    {U"ᆺᄆ", "m m"},
    {U"ᆺ", "s", Before::Any, After::Vowel},
    {U"ᆺᄒ", "s-"},
    {U"ᆻ", "t-"},
    {U"ᆻᄂ", "n n"},
    {U"ᆻᄆ", "m m"},
    {U"ᆻ", "s-", Before::Any, After::Vowel},
    {U"ᆽ", "t"},
    {U"ᆽᄂ", "n n"},
    {U"ᆽᄆ", "m m"},
    {U"ᆽ", "tS;", Before::Any, After::Vowel},
    {U"ᆾ", "t"},
    {U"ᆾᄂ", "n n"},
    {U"ᆾᄆ", "m m"},
    {U"ᆾ", "tS; h", Before::Any, After::Vowel},
    {U"ᆫ", "n"},
    {U"ᆬ", "n"},
    {U"ᆬ", "n dZ;", Before::Any, After::Vowel},
    {U"ᆭ", "n"},
    {U"ᆷ", "m"},
    {U"ᆼ", "N"},
    {U"ᇂ", "t-"},
    {U"ᇂ", "", Before::Any, After::Vowel},
    {U"ᆯ", "L"},
    {U"ᆯᄅ", "l"},
    {U"ᆯ", "*", Before::Any, After::Vowel},
    {U"ᆰ", "k"},
    {U"ᆰ", "l g", Before::Any, After::Vowel},
    {U"ᆱ", "m"},
    {U"ᆱ", "l m", Before::Any, After::Vowel},
    {U"ᆲ", "p"},
    {U"ᆲ", "l b", Before::Any, After::Vowel},
    {U"ᆳ", "l"},
    {U"ᆳ", "l s", Before::Any, After::Vowel},
    {U"ᆴ", "l"},
    {U"ᆴ", "l t h", Before::Any, After::Vowel},
    {U"ᆵ", "p"},
    {U"ᆵ", "l ph", Before::Any, After::Vowel},
    {U"ᆶ", "l"},
    {U"ᆶ", "*", Before::Any, After::Vowel},
};

bool holds(std::u32string_view group, char32_t c)
{
    return group.find(c) != std::u32string_view::npos;
}

bool fits(Before before, const std::u32string& text, std::size_t at)
{
    switch (before) {
    case Before::Any:
        return true;
    case Before::WordStart:
        return at == 0;
    case Before::StopFinal:
        return at > 0 && holds(kStopFinals, text[at - 1]);
    case Before::HFinal:
        return at > 0 && holds(kHFinals, text[at - 1]);
    }
    return false;
}

bool fits(After after, const std::u32string& text, std::size_t at)
{
    switch (after) {
    case After::Any:
        return true;
    case After::Vowel:
        return at < text.size() && isVowelLetter(text[at]);
    case After::IOrYVowel:
        return at < text.size() && holds(kIOrYVowels, text[at]);
    }
    return false;
}

const Rule& ruleAt(const std::u32string& text, std::size_t at)
{
    const Rule* best = nullptr;
    int bestScore = -1;
    for (const Rule& rule : kRules) {
        const std::size_t end = at + rule.letters.size();
        if (std::u32string_view(text).substr(at, rule.letters.size()) != rule.letters ||
            !fits(rule.before, text, at) || !fits(rule.after, text, end))
            continue;
        const bool condition = rule.before != Before::Any || rule.after != After::Any;
        const int score = 2 * static_cast<int>(rule.letters.size()) + (condition ? 1 : 0);
        if (score >= bestScore) {
            best = &rule;
            bestScore = score;
        }
    }
    return *best; // every letter of a syllable has a plain rule
}

// ---- Phonemes and their stress ----

struct Phoneme {
    std::string_view name;
    bool vowel = false;
    bool markedPrimary = false; // by the rule itself
    int stress = 0;             // of a vowel, once stressed
};

bool isVowelPhoneme(std::string_view name)
{
    return name == "a" || name == "E" || name == "@" || name == "o" || name == "u" || name == "u-" ||
           name == "e" || name == "i";
}

std::vector<Phoneme> ruleReading(std::u32string_view word)
{
    const std::u32string text = letters(word);
    std::vector<Phoneme> out;
    bool primary = false; // a rule's "'" stresses the vowel that follows, in its own rule or the next
    for (std::size_t at = 0; at < text.size();) {
        const Rule& rule = ruleAt(text, at);
        std::string_view rest = rule.phonemes;
        while (!rest.empty()) {
            const std::size_t space = rest.find(' ');
            const std::string_view name = rest.substr(0, space);
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
            if (name == "'") {
                primary = true;
                continue;
            }
            const bool vowel = isVowelPhoneme(name);
            out.push_back(Phoneme{name, vowel, vowel && primary, 0});
            if (vowel)
                primary = false;
        }
        at += rule.letters.size();
    }
    return out;
}

// espeak-ng's levels of stress.
constexpr int kUnset = -1;
constexpr int kDiminished = 0;
constexpr int kUnstressed = 1;
constexpr int kNotStressed = 2;
constexpr int kSecondary = 3;
constexpr int kPrimary = 4;

// How espeak-ng stresses a Korean word it read by its rules: the first syllable, or the second when
// a light first syllable is followed by a heavy one (a vowel followed by a consonant and then no
// vowel); then every syllable between two unstressed ones, from left to right, gets a secondary
// stress; an unstressed syllable inside the word is diminished, except before an unstressed last
// one.
void stress(std::vector<Phoneme>& phonemes)
{
    std::vector<int> levels{kUnstressed}; // [0] and [n + 1] stand for what lies outside the word
    std::vector<bool> heavy{false};
    int highest = kUnset;
    std::size_t primary = 0;
    for (std::size_t i = 0; i < phonemes.size(); ++i) {
        if (!phonemes[i].vowel)
            continue;
        const bool closed = i + 1 < phonemes.size() && !phonemes[i + 1].vowel &&
                            (i + 2 >= phonemes.size() || !phonemes[i + 2].vowel);
        heavy.push_back(closed);
        levels.push_back(phonemes[i].markedPrimary ? kPrimary : kUnset);
        if (phonemes[i].markedPrimary) {
            highest = kPrimary;
            primary = levels.size() - 1;
        }
    }
    const std::size_t count = levels.size(); // syllables + 1
    if (count == 1)
        return;
    levels.push_back(kUnstressed);
    heavy.push_back(false);
    if (highest == kUnset)
        highest = kDiminished;

    if (!heavy[1] && heavy[2] && primary == 0 && count > 2) {
        if (highest == kDiminished)
            levels[2] = kPrimary;
        highest = kPrimary;
    }

    int next = highest < kPrimary ? kPrimary : kSecondary;
    for (std::size_t v = 1; v < count; ++v) {
        if (levels[v] >= kDiminished)
            continue;
        if (levels[v - 1] <= kUnstressed &&
            (levels[v + 1] <= kUnstressed || (next == kPrimary && levels[v + 1] <= kNotStressed))) {
            levels[v] = next;
            next = kSecondary;
        }
    }
    for (std::size_t v = 1; v < count; ++v) {
        if (levels[v] > kUnstressed)
            continue;
        if (v == 1 || v == count - 1 || (v == count - 2 && levels[count - 1] <= kUnstressed))
            levels[v] = kUnstressed;
        else
            levels[v] = kDiminished;
    }

    std::size_t v = 1;
    for (Phoneme& phoneme : phonemes) {
        if (phoneme.vowel)
            phoneme.stress = levels[v++];
    }
}

// ---- What espeak-ng gets wrong ----

bool startsSyllable(const std::vector<Phoneme>& phonemes, std::size_t next)
{
    return next < phonemes.size() &&
           (phonemes[next].vowel || phonemes[next].name == "j" || phonemes[next].name == "w");
}

bool beforeIOrY(const std::vector<Phoneme>& phonemes, std::size_t next)
{
    return next < phonemes.size() && (phonemes[next].name == "i" || phonemes[next].name == "j");
}

void correct(std::vector<Phoneme>& phonemes, bool runsIntoVowel)
{
    for (std::size_t i = 0; i < phonemes.size(); ++i) {
        Phoneme& phoneme = phonemes[i];
        if (runsIntoVowel && i + 1 == phonemes.size() &&
            (phoneme.name == "q" || phoneme.name == "p" || phoneme.name == "d-" || phoneme.name == "t-"))
            phoneme.name = phoneme.name == "q" ? "g" : phoneme.name == "p" ? "b" : "d";
        else if (phoneme.name == "q" && startsSyllable(phonemes, i + 1))
            phoneme.name = "g";
        else if (phoneme.name == "q-")
            phoneme.name = "k-";
        else if (phoneme.name == "d-")
            phoneme.name = "t-";
        else if ((phoneme.name == "s" || phoneme.name == "s-") && beforeIOrY(phonemes, i + 1))
            phoneme.name = "S;";
    }
}

// ---- As inline phoneme input ----

// Every phoneme name of espeak-ng's Korean table (its own and those it takes from the base tables)
// longer than one character: two names written one after the other that start one of these would
// be read as it, so a "|" keeps them apart.
constexpr std::string_view kLongNames[] = {
    "#@", "#X1", "#a",  "#e",  "#i",   "#o", "#u", "%%",  "'!", "''", "**",  ",,",  "@-",  "J^",
    "L/", "N-",  "Q\"", "Q^",  "R2",   "R3", "S;", "Z;",  "_!", "_:", "_::", "_;_", "_X1", "_^_",
    "_|", "d-",  "dZ",  "dZ;", "d[",   "k-", "kh", "l#",  "l-", "l.", "l/",  "l/2", "l/3", "l^",
    "m-", "n-",  "n.",  "n^",  "p-",   "ph", "q-", "r\"", "r-", "r.", "r/",  "s-",  "s.",  "s;",
    "t#", "t-",  "tS",  "tS;", "tS;-", "t[", "u-", "v#",  "z.", "z;", "||",
};

bool runTogether(std::string_view previous, std::string_view next)
{
    const std::string joined = std::string(previous) + std::string(next);
    return std::any_of(std::begin(kLongNames), std::end(kLongNames), [&](std::string_view name) {
        return name.size() > previous.size() && joined.compare(0, name.size(), name) == 0;
    });
}

std::string written(const std::vector<Phoneme>& phonemes)
{
    std::string out;
    std::string_view previous;
    for (const Phoneme& phoneme : phonemes) {
        std::string piece;
        if (phoneme.vowel) {
            switch (phoneme.stress) {
            case kPrimary:
                piece = "'";
                break;
            case kSecondary:
                piece = ",,";
                break;
            case kDiminished:
                piece = "%%";
                break;
            default:
                break;
            }
        }
        piece += phoneme.name;
        if (!previous.empty() && runTogether(previous, piece))
            out.push_back('|');
        out += piece;
        previous = phoneme.name;
    }
    return out;
}

} // namespace

std::string espeakReading(std::u32string_view word)
{
    if (word.empty())
        return {};
    std::vector<Phoneme> phonemes = ruleReading(word);
    stress(phonemes);
    return written(phonemes);
}

std::string correctedEspeakReading(std::u32string_view word, bool runsIntoVowel)
{
    if (word.empty())
        return {};
    std::vector<Phoneme> phonemes = ruleReading(word);
    stress(phonemes);
    correct(phonemes, runsIntoVowel);
    return written(phonemes);
}

} // namespace sorvanto
