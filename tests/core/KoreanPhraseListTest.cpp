// Every Korean half of the shipped phrase list gets a pronunciation and a romanization of the form
// the voices and the window need, and every entry of the built-in lexicon is used by some item.

#include "core/KoreanLexicon.h"
#include "core/KoreanPronouncer.h"
#include "core/KoreanPronunciation.h"
#include "core/PhraseHalves.h"
#include "core/PhraseList.h"
#include "core/Romanization.h"
#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> koreanHalves()
{
    std::ifstream in(SORVANTO_PHRASE_FILE, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::vector<std::string> halves;
    for (const std::string& item : sorvanto::parsePhraseList(buffer.str()))
        halves.push_back(sorvanto::splitPhrase(item).korean);
    return halves;
}

// The first character that is not Hangul, a space or punctuation, or 0.
char32_t firstStranger(const std::string& text, bool hangul)
{
    const std::u32string_view punctuation = U" !?,.;/\\！";
    for (const char32_t c : sorvanto::decodeUtf8(text)) {
        const bool allowed = punctuation.find(c) != std::u32string_view::npos ||
                             (hangul ? (c >= 0xAC00 && c <= 0xD7A3) : (c >= U'a' && c <= U'z'));
        if (!allowed)
            return c;
    }
    return 0;
}

TEST(PhraseListKorean, EveryItemIsPronouncedAndRomanized)
{
    const std::vector<std::string> halves = koreanHalves();
    ASSERT_EQ(halves.size(), 1131u);
    for (std::size_t i = 0; i < halves.size(); ++i) {
        const std::string pronounced = sorvanto::pronounceKorean(halves[i]);
        const std::string roman = sorvanto::romanizeKorean(halves[i]);
        EXPECT_NE(pronounced.find_first_not_of(" ,.!?"), std::string::npos) << "item " << i + 1;
        EXPECT_NE(roman.find_first_not_of(" ,.!?"), std::string::npos) << "item " << i + 1;
        EXPECT_EQ(firstStranger(pronounced, true), 0u) << "item " << i + 1 << ": " << pronounced;
        EXPECT_EQ(firstStranger(roman, false), 0u) << "item " << i + 1 << ": " << roman;
    }
}

// A display that puts each written word over its romanization romanizes the words one by one; that
// must give the half's own romanization.
TEST(PhraseListKorean, RomanizationIsTheWordsRomanizedOneByOne)
{
    for (const std::string& half : koreanHalves()) {
        std::string joined;
        std::size_t word = 0;
        for (std::size_t space = half.find(' ');; space = half.find(' ', word)) {
            joined += sorvanto::romanizeKorean(half.substr(word, space - word));
            if (space == std::string::npos)
                break;
            joined += ' ';
            word = space + 1;
        }
        EXPECT_EQ(joined, sorvanto::romanizeKorean(half)) << half;
    }
}

TEST(PhraseListKorean, EveryLexiconEntryDecidesSomeItem)
{
    const sorvanto::KoreanLexicon& lexicon = sorvanto::KoreanLexicon::builtIn();
    std::vector<std::string> errors;
    sorvanto::KoreanLexicon::parse(
        std::string_view(sorvanto::kKoreanLexiconText, sorvanto::kKoreanLexiconTextSize), &errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_FALSE(lexicon.entries().empty());

    const sorvanto::KoreanPronouncer pronouncer(lexicon);
    std::set<std::size_t> used;
    for (const std::string& half : koreanHalves()) {
        sorvanto::PronunciationTrace trace;
        pronouncer.pronounce(half, &trace);
        used.insert(trace.lexiconEntries.begin(), trace.lexiconEntries.end());
    }
    for (std::size_t i = 0; i < lexicon.entries().size(); ++i) {
        if (lexicon.entries()[i].grammar)
            continue;
        EXPECT_TRUE(used.contains(i))
            << "data/korean-lexicon.txt line " << lexicon.entries()[i].line << ": "
            << lexicon.entries()[i].written << " decides no item of the phrase list";
    }
}

// The grammar lists serve any word, so no item needs each entry; but each kind they hold is one a
// rule consults, shown on the phrase list and a few words of each class.
TEST(PhraseListKorean, EveryGrammarListIsConsulted)
{
    std::vector<std::string> errors;
    sorvanto::KoreanLexicon::parse(
        std::string_view(sorvanto::kKoreanGrammarText, sorvanto::kKoreanGrammarTextSize), &errors);
    EXPECT_TRUE(errors.empty()) << errors.front();

    const sorvanto::KoreanLexicon& lexicon = sorvanto::KoreanLexicon::builtIn();
    const sorvanto::KoreanPronouncer pronouncer(lexicon);
    std::vector<std::string> texts = koreanHalves();
    texts.insert(texts.end(),
                 {"밟다", "흙과", "여덟개", "신다", "가정법", "물들다", "철도", "솜이불", "맛없다"});
    std::set<sorvanto::LexiconEntry::Kind> consulted;
    for (const std::string& text : texts) {
        sorvanto::PronunciationTrace trace;
        pronouncer.pronounce(text, &trace);
        for (const std::size_t i : trace.lexiconEntries)
            consulted.insert(lexicon.entries()[i].kind);
    }
    for (const sorvanto::LexiconEntry& entry : lexicon.entries()) {
        EXPECT_TRUE(!entry.grammar || consulted.contains(entry.kind))
            << "data/korean-grammar.txt line " << entry.line << ": no rule consults the kind of "
            << entry.written;
    }
}

} // namespace
