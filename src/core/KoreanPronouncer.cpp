/*
 * Text passes through in stages: digits and % are spelled out, the result is cut into tokens, and
 * each run of syllables and spaces becomes one SyllableStretch. That stretch is the shared state:
 * gather fills it from the written words, speak lets the rule table change its syllables in place,
 * and speakStretch turns it into pieces. The order matters, because the lexicon's marks are looked
 * up on the words as written, before a rule has touched them.
 */
#include "core/KoreanPronouncer.h"

#include "core/KoreanReading.h"
#include "core/KoreanRules.h"
#include "core/KoreanSyllablePair.h"
#include "core/Utf8.h"

namespace sorvanto {

namespace {

using C = Consonant;
using R = PronunciationRule;

void fire(PronunciationTrace* trace, PronunciationRule rule)
{
    if (trace)
        trace->rules.set(static_cast<std::size_t>(rule));
}

// The two syllables of a pair, with a space between them where they are two words; at the pause after
// the last syllable only that one.
std::string pairText(SyllablePair& pair, char32_t before, char32_t after)
{
    std::string out;
    if (before != 0)
        appendUtf8(out, before);
    if (pair.acrossSpace())
        out += ' ';
    if (after != 0)
        appendUtf8(out, after);
    return out;
}

// The said forms are composed from the pair as the row left it, so this must run before the next
// row changes the pair again.
void record(SyllablePair& pair, const KoreanRule& row, PronunciationTrace* trace)
{
    if (!trace)
        return;
    trace->rules.set(static_cast<std::size_t>(row.rule));
    const char32_t before = pair.hasBefore() ? composeHangul(pair.before()) : 0;
    const char32_t after = pair.atPause() ? 0 : composeHangul(pair.after());
    const char32_t writtenBefore = pair.hasBefore() ? composeHangul(pair.writtenBefore()) : 0;
    trace->steps.push_back(
        {row.article, pairText(pair, writtenBefore, pair.writtenAfter()), pairText(pair, before, after)});
}

// Runs the table of rules over every pair of neighbouring syllables, from the first to the pause
// after the last. Where two words are joined by what a rule did, notes it in `joined` (after word w).
void speak(SyllableStretch& stretch, std::vector<bool>& joined)
{
    // The bound is inclusive: the extra turn, with `after` equal to the number of syllables, is
    // the pause, where the last final meets no following syllable.
    for (std::size_t after = 0; after <= stretch.syllables.size(); ++after) {
        SyllablePair pair(stretch, after);
        const bool across = pair.acrossSpace();
        // What each side would be with a pause between the words, to tell whether a rule joined them.
        const Consonant pausedFinal =
            across ? representative(pair.before().final, pair.before().final2) : C::None;
        const Consonant writtenInitial = pair.after().initial;
        for (const KoreanRule& row : koreanRules()) {
            const RuleResult result = row.apply(pair);
            if (result.changed)
                record(pair, row, stretch.trace);
            // A change is recorded before this exit, so the row that ends the pair still shows up
            // in the trace.
            if (result.settled && row.maySettle)
                break;
        }
        // A final merely reduced to its representative sound does not join words. In 못 해요 [모태요]
        // the paused final would be ㄷ but ends up gone, so they join; in 할 것을 the initial ㄱ has
        // become ㄲ, so they join too.
        if (across && (pair.before().final != pausedFinal || pair.before().final2 != C::None ||
                       pair.after().initial != writtenInitial))
            joined[stretch.syllables[after - 1].word] = true;
    }
}

enum class TokenKind { Syllable, Space, Other };

struct Token {
    TokenKind kind;
    char32_t character = 0;
    std::string text;
};

std::vector<Token> tokens(std::string_view text)
{
    std::vector<Token> out;
    walkUtf8(text, [&](const Utf8Step& step, std::string_view bytes) {
        Token token{TokenKind::Other, step.character, std::string(bytes)};
        // Malformed bytes stay Other with their bytes kept, so they come out unchanged and end the
        // stretch like punctuation.
        if (step.valid && isHangulSyllable(step.character))
            token.kind = TokenKind::Syllable;
        else if (step.valid && isWordSpace(step.character))
            token.kind = TokenKind::Space;
        out.push_back(std::move(token));
    });
    return out;
}

void appendText(std::vector<SpokenPiece>& pieces, const std::string& text)
{
    if (text.empty())
        return;
    // Neighbouring texts merge into one piece, but not into a run-over space: spokenText leaves
    // that piece out, and the added text would vanish with it.
    if (!pieces.empty() && !pieces.back().syllable && !pieces.back().runOver)
        pieces.back().text += text;
    else
        pieces.push_back({std::nullopt, text});
}

// The syllables and words of tokens [begin, last), which start and end with a syllable, with the
// lexicon's marks on the boundaries inside each word; the spaces after each word but the last go to
// `gaps`.
void gather(const std::vector<Token>& all, std::size_t begin, std::size_t last, SyllableStretch& stretch,
            std::vector<std::string>& gaps)
{
    std::size_t word = 0;
    for (std::size_t i = begin; i < last; ++i) {
        if (all[i].kind == TokenKind::Space) {
            // Several spaces in a row make one gap. Looking back at i - 1 relies on the first
            // token being a syllable.
            if (all[i - 1].kind != TokenKind::Space) {
                gaps.emplace_back();
                ++word;
            }
            gaps.back() += all[i].text;
            continue;
        }
        if (stretch.words.size() == word)
            stretch.words.emplace_back();
        const auto parts = decomposeHangul(all[i].character);
        // The position in the word is its size before the character is appended below, so it
        // counts from 0.
        stretch.syllables.push_back(
            {all[i].character, {*parts, false, false, Consonant::None}, word, stretch.words[word].size()});
        stretch.words[word].push_back(all[i].character);
    }
    stretch.marks.resize(stretch.syllables.size());
    // This waits until the words are complete, since an entry also matches syllables after the
    // boundary: for 지하철|역 the mark lands on 역, at position 3.
    for (std::size_t k = 0; k < stretch.syllables.size(); ++k) {
        const StretchSyllable& s = stretch.syllables[k];
        if (s.inWord > 0)
            stretch.marks[k] = stretch.lexicon.boundaryEntry(stretch.words[s.word], s.inWord);
    }
}

// Speaks tokens [begin, end): syllables and spaces only.
void speakStretch(const std::vector<Token>& all, std::size_t begin, std::size_t end,
                  const KoreanLexicon& lexicon, PronunciationTrace* trace, std::vector<SpokenPiece>& pieces)
{
    // Spaces at either edge have no word on one side, so they are plain text and can't be run
    // over; gather also needs a syllable at both ends.
    while (begin < end && all[begin].kind == TokenKind::Space)
        appendText(pieces, all[begin++].text);
    std::size_t last = end;
    while (last > begin && all[last - 1].kind == TokenKind::Space)
        --last;

    SyllableStretch stretch{{}, {}, {}, lexicon, KoreanWords::builtIn(), trace};
    std::vector<std::string> gaps;
    gather(all, begin, last, stretch, gaps);
    std::vector<bool> joined(gaps.size(), false);
    speak(stretch, joined);

    const std::vector<StretchSyllable>& spoken = stretch.syllables;
    for (std::size_t k = 0; k < spoken.size(); ++k) {
        if (k > 0 && spoken[k].word != spoken[k - 1].word) {
            // A joined gap gets a piece of its own, which keeps the space available although the
            // pronunciation omits it.
            if (joined[spoken[k - 1].word])
                pieces.push_back({std::nullopt, gaps[spoken[k - 1].word], true});
            else
                appendText(pieces, gaps[spoken[k - 1].word]);
        }
        pieces.push_back({spoken[k].spoken, {}});
    }
    for (std::size_t i = last; i < end; ++i)
        appendText(pieces, all[i].text);
}

} // namespace

// Only a reference is kept, so the lexicon must outlive the pronouncer.
KoreanPronouncer::KoreanPronouncer(const KoreanLexicon& lexicon)
    : lexicon_(lexicon)
{
}

std::vector<SpokenPiece> KoreanPronouncer::analyse(std::string_view korean, PronunciationTrace* trace) const
{
    const std::string spelled = spellOutSymbols(korean);
    if (spelled != korean)
        fire(trace, R::SymbolReading);
    // Tokens come from the spelled-out text, so read-out digits are ordinary syllables to the
    // rules: 7시에 enters as 일곱시에.
    const std::vector<Token> all = tokens(spelled);
    std::vector<SpokenPiece> pieces;
    for (std::size_t i = 0; i < all.size();) {
        if (all[i].kind == TokenKind::Other) {
            appendText(pieces, all[i++].text);
            continue;
        }
        std::size_t end = i;
        while (end < all.size() && all[end].kind != TokenKind::Other)
            ++end;
        speakStretch(all, i, end, lexicon_, trace, pieces);
        i = end;
    }
    return pieces;
}

std::string KoreanPronouncer::pronounce(std::string_view korean, PronunciationTrace* trace) const
{
    return spokenText(analyse(korean, trace));
}

// A line break is not among these, so it becomes an Other token and no rule reaches across it.
bool isWordSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x3000;
}

std::string spokenText(const std::vector<SpokenPiece>& pieces)
{
    std::string out;
    for (const SpokenPiece& piece : pieces) {
        if (piece.syllable)
            appendUtf8(out, composeHangul(piece.syllable->sound));
        else if (!piece.runOver)
            out += piece.text;
    }
    return out;
}

} // namespace sorvanto
