// espeak-ng says a word given as its phonemes, written by espeakReading(), exactly as it says the
// word's Hangul: the same audio, byte for byte. Runs the installed espeak-ng on the Korean halves of
// the phrase list and on sentences of random syllables, every word replaced; fails when espeak-ng's
// Korean rules or stress are not those EspeakHangulWord repeats (a new espeak-ng, for instance).

#include "EspeakHangulWord.h"
#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::u32string decoded(const std::string& text)
{
    return sorvanto::decodeUtf8(text);
}

std::string encoded(char32_t c)
{
    std::string out;
    sorvanto::appendUtf8(out, c);
    return out;
}

bool isHangul(char32_t c)
{
    return c >= 0xAC00 && c <= 0xD7A3;
}

bool hasFinalS(const std::u32string& word)
{
    for (const char32_t c : word) {
        if ((c - 0xAC00) % 28 == 19)
            return true;
    }
    return false;
}

// `sentence` with every word given as phonemes: words are Hangul between spaces, punctuation that
// ends a clause allowed after them. A compound with a final ㅅ stays: espeak-ng has its own entry for
// some of them.
std::string asPhonemes(const std::u32string& sentence)
{
    std::string out;
    std::size_t at = 0;
    while (at < sentence.size()) {
        std::size_t end = at;
        while (end < sentence.size() && isHangul(sentence[end]))
            ++end;
        const std::u32string word = sentence.substr(at, end - at);
        if (!word.empty() && !hasFinalS(word)) {
            out += "[[" + sorvanto::espeakReading(word) + "]]";
        } else {
            for (const char32_t c : word)
                out += encoded(c);
        }
        while (end < sentence.size() && sentence[end] != ' ')
            out += encoded(sentence[end++]);
        if (end < sentence.size())
            out += encoded(sentence[end++]);
        at = end;
    }
    return out;
}

class Espeak {
public:
    Espeak()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sorvanto-espeak-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
    }
    Espeak(const Espeak&) = delete;
    Espeak& operator=(const Espeak&) = delete;
    ~Espeak()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // The Korean voice's audio for `text`, as the voice generator has espeak-ng speak it.
    std::string audio(const std::string& text) const
    {
        const std::filesystem::path input = dir_ / "text.txt";
        const std::filesystem::path wav = dir_ / "speech.wav";
        std::ofstream(input, std::ios::binary) << text << '\n';
        const std::string command = std::string(SORVANTO_TEST_ESPEAK) + " -v ko -s 150 -f '" +
                                    input.string() + "' -w '" + wav.string() + "' 2>&1";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("espeak-ng failed: " + command);
        std::ifstream in(wav, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path dir_;
};

// Speaks the sentences as Hangul and as phonemes, many to one text; where a text differs, finds the
// sentences that do.
void expectSaidAlike(const std::vector<std::u32string>& sentences)
{
    const Espeak espeak;
    constexpr std::size_t kPerText = 40;
    for (std::size_t first = 0; first < sentences.size(); first += kPerText) {
        std::string hangul;
        std::string phonemes;
        const std::size_t end = std::min(sentences.size(), first + kPerText);
        for (std::size_t i = first; i < end; ++i) {
            for (const char32_t c : sentences[i])
                hangul += encoded(c);
            phonemes += asPhonemes(sentences[i]);
            hangul += ' ';
            phonemes += ' ';
        }
        if (espeak.audio(hangul) == espeak.audio(phonemes))
            continue;
        for (std::size_t i = first; i < end; ++i) {
            std::string one;
            for (const char32_t c : sentences[i])
                one += encoded(c);
            const std::string given = asPhonemes(sentences[i]);
            EXPECT_EQ(espeak.audio(one), espeak.audio(given)) << one << " said unlike " << given;
        }
    }
}

TEST(EspeakReading, SaysThePhraseListsKoreanAsItsHangul)
{
    std::ifstream in(SORVANTO_PHRASE_FILE, std::ios::binary);
    ASSERT_TRUE(in) << SORVANTO_PHRASE_FILE;
    std::vector<std::u32string> sentences;
    std::size_t words = 0;
    for (std::string line; std::getline(in, line);) {
        const std::size_t hyphen = line.find('-');
        if (hyphen == std::string::npos)
            continue;
        const std::u32string korean = decoded(line.substr(hyphen + 1));
        // Halves with digits, alternatives or other marks are left out: espeak-ng reads those marks
        // itself, the same way in both texts.
        bool plain = true;
        for (const char32_t c : korean)
            plain = plain && (isHangul(c) || c == ' ' || c == '.' || c == ',' || c == '!' || c == '?');
        if (!plain)
            continue;
        std::u32string sentence = korean;
        if (sentence.empty() || sentence.back() == ' ' ||
            !(sentence.back() == '.' || sentence.back() == '!' || sentence.back() == '?'))
            sentence += U'.';
        for (std::size_t i = 0; i < sentence.size(); ++i)
            words += isHangul(sentence[i]) && (i == 0 || !isHangul(sentence[i - 1])) ? 1 : 0;
        sentences.push_back(sentence);
    }
    ASSERT_GT(sentences.size(), 1000u);
    ASSERT_GT(words, 2500u);
    expectSaidAlike(sentences);
}

// Every syllable espeak-ng can meet, in words of one to seven syllables, a few words to a sentence,
// and now and then a word of twenty, the longest given as phonemes.
TEST(EspeakReading, SaysRandomSyllablesAsTheirHangul)
{
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> syllable(0xAC00, 0xD7A3);
    std::uniform_int_distribution<int> length(1, 7);
    std::uniform_int_distribution<int> wordsInSentence(1, 4);
    std::vector<std::u32string> sentences;
    for (int s = 0; s < 400; ++s) {
        std::u32string sentence;
        for (int w = wordsInSentence(random); w > 0; --w) {
            for (int n = s % 20 == 0 && w == 1 ? 20 : length(random); n > 0; --n)
                sentence.push_back(static_cast<char32_t>(syllable(random)));
            sentence += w > 1 ? U" " : U".";
        }
        sentences.push_back(sentence);
    }
    expectSaidAlike(sentences);
}

} // namespace
