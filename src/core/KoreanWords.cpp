/*
 * Sorts the lines of a text into word tables once, then answers yes-or-no questions from them.
 * parse() fills the tables and seals the sets before the object is handed out, and the queries are
 * const, so nothing changes afterwards. The stem questions combine two tables: a listed stem
 * counts only if no longer listed noun starts the same word. Lengths and positions are counted in
 * code points, which for Korean text means whole syllables.
 */
#include "core/KoreanWords.h"

#include "core/Utf8.h"

namespace sorvanto {

KoreanWords KoreanWords::parse(std::string_view text)
{
    KoreanWords words;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // Steps over the newline; on a last line without one, start passes text.size() and the
        // loop ends.
        start = end + 1;
        const std::size_t space = line.find(' ');
        // Blank lines and lines without a space hold no word and are skipped.
        if (space == std::string_view::npos)
            continue;
        const std::string_view table = line.substr(0, space);
        std::u32string word = decodeUtf8(line.substr(space + 1), U'\uFFFD');
        // This table is one string of syllables, so a second such line would replace the first,
        // while the other tables gather a word from each line.
        if (table == "sino")
            words.sino_ = std::move(word);
        else if (table == "noun-h")
            words.nounsWithH_.push_back(std::move(word));
        else if (table == "l-stem")
            words.lStems_.add(word);
        else if (table == "l-noun")
            words.lNouns_.add(word);
        else if (table == "nm-stem")
            words.nasalStems_.add(word);
        else if (table == "nm-noun")
            words.nasalNouns_.add(word);
        else if (table == "noun")
            words.nouns_.add(word);
        else if (table == "adnominal")
            words.adnominals_.add(word);
        else if (table == "adnominal-object")
            words.adnominalsOrObjects_.add(word);
        else if (table == "hada")
            words.roots_.add(word);
        else if (table == "head")
            words.heads_.add(word);
        else if (table == "mixed")
            words.mixed_.add(word);
    }
    // Sealing waits until the whole text is read, because lines of different tables may come in
    // any order.
    for (WordSet* set :
         {&words.lStems_, &words.nasalStems_, &words.lNouns_, &words.nasalNouns_, &words.nouns_,
          &words.adnominals_, &words.adnominalsOrObjects_, &words.roots_, &words.heads_, &words.mixed_})
        set->seal();
    return words;
}

const KoreanWords& KoreanWords::builtIn()
{
    // Parsed on the first call and shared from then on; the language makes this initialization
    // happen once even with several threads.
    static const KoreanWords words =
        parse(std::string_view(kKoreanWordTablesText, kKoreanWordTablesTextSize));
    return words;
}

bool KoreanWords::isSinoKorean(char32_t syllable) const
{
    return sino_.find(syllable) != std::u32string::npos;
}

namespace {

bool beginsWithNoun(const WordSet& nouns, std::u32string_view word, std::size_t length)
{
    // Only prefixes longer than `length` are tried: with length 1 and a word of four syllables,
    // those of 2, 3 and 4. A noun equal to the stem itself therefore doesn't count.
    for (std::size_t end = length + 1; end <= word.size(); ++end) {
        if (nouns.contains(word.substr(0, end)))
            return true;
    }
    return false;
}

bool stemBeforeEnding(const WordSet& stems, const WordSet& nouns, std::u32string_view word,
                      std::size_t length)
{
    // Something must follow the stem, so a bare stem gives false. For 팔자 with length 1, a listed
    // stem 팔 is still refused when 팔자 is among the nouns.
    return length > 0 && length < word.size() && stems.contains(word.substr(0, length)) &&
           !beginsWithNoun(nouns, word, length);
}

} // namespace

bool KoreanWords::isLStemBeforeEnding(std::u32string_view word, std::size_t length) const
{
    return stemBeforeEnding(lStems_, lNouns_, word, length);
}

bool KoreanWords::isNasalStemBeforeEnding(std::u32string_view word, std::size_t length) const
{
    return stemBeforeEnding(nasalStems_, nasalNouns_, word, length);
}

bool KoreanWords::beginsWithNounAfterNasalStem(std::u32string_view word, std::size_t length) const
{
    return beginsWithNoun(nasalNouns_, word, length);
}

bool KoreanWords::isAdnominal(std::u32string_view word) const
{
    return adnominals_.contains(word);
}

bool KoreanWords::isAdnominalOrObject(std::u32string_view word) const
{
    return adnominalsOrObjects_.contains(word);
}

bool KoreanWords::isNoun(std::u32string_view syllables) const
{
    return nouns_.contains(syllables);
}

bool KoreanWords::isHead(std::u32string_view syllables) const
{
    return heads_.contains(syllables);
}

bool KoreanWords::isMixedCompound(std::u32string_view syllables) const
{
    return mixed_.contains(syllables);
}

bool KoreanWords::isNounOrRoot(std::u32string_view syllables) const
{
    return nouns_.contains(syllables) || roots_.contains(syllables);
}

bool KoreanWords::isNounWithH(std::u32string_view word, std::size_t at) const
{
    for (const std::u32string& noun : nounsWithH_) {
        // Every place in the noun where it could stand with its boundary at `at`.
        for (std::size_t inNoun = 1; inNoun < noun.size() && inNoun <= at; ++inNoun) {
            // For a three-syllable noun, at 2 and a four-syllable word, starts 1 and 0 are tried.
            // The size test comes first so that substr never starts past the end. Finals aren't
            // examined here: any inner boundary of a listed noun counts.
            if (at - inNoun + noun.size() <= word.size() && word.substr(at - inNoun, noun.size()) == noun)
                return true;
        }
    }
    return false;
}

} // namespace sorvanto
