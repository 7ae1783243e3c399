#include "core/KoreanPronouncer.h"

#include "core/KoreanReading.h"
#include "core/Utf8.h"

#include <algorithm>
#include <initializer_list>

namespace sorvanto {

namespace {

using C = Consonant;
using V = Vowel;
using R = PronunciationRule;
using Kind = LexiconEntry::Kind;

bool isTensable(Consonant c)
{
    return c == C::G || c == C::D || c == C::B || c == C::S || c == C::J;
}

Consonant aspirateOf(Consonant c)
{
    switch (c) {
    case C::G:
        return C::K;
    case C::D:
        return C::T;
    case C::J:
        return C::Ch;
    case C::B:
        return C::P;
    default:
        return c;
    }
}

Consonant nasalOf(Consonant c)
{
    switch (c) {
    case C::G:
        return C::Ng;
    case C::D:
        return C::N;
    case C::B:
        return C::M;
    default:
        return c;
    }
}

bool isObstruentSound(Consonant c)
{
    return c == C::G || c == C::D || c == C::B;
}

// ㅣ and the y-vowels: before them a word does not take the final of the one before it, and the
// inserted ㄴ goes.
bool isIotated(Vowel v)
{
    return v == V::I || v == V::Ya || v == V::Yae || v == V::Yeo || v == V::Ye || v == V::Yo || v == V::Yu;
}

bool isOneOf(char32_t c, std::initializer_list<char32_t> set)
{
    return std::find(set.begin(), set.end(), c) != set.end();
}

void fire(PronunciationTrace* trace, PronunciationRule rule)
{
    if (trace)
        trace->rules.set(static_cast<std::size_t>(rule));
}

// One syllable of a stretch between two hard boundaries.
struct Unit {
    char32_t written; // as spelled (after digits and letters were read out)
    SpokenSyllable spoken;
    std::size_t word; // the word it belongs to, counted in the stretch
};

// The rules over one stretch of words between two hard boundaries.
class Stretch {
public:
    Stretch(std::vector<Unit> units, std::size_t words, const KoreanLexicon& lexicon,
            PronunciationTrace* trace)
        : units_(std::move(units))
        , joined_(words > 0 ? words - 1 : 0, false)
        , marks_(units_.size())
        , adnominal_(words)
        , lexicon_(lexicon)
        , trace_(trace)
    {
    }

    void speak();
    const std::vector<Unit>& units() const { return units_; }
    // Whether the space after word `w` is gone because a rule joined the words.
    bool joinedAfter(std::size_t w) const { return joined_[w]; }

private:
    HangulSyllable& sound(std::size_t k) { return units_[k].spoken.sound; }
    bool isWordEnd(std::size_t k) const
    {
        return k + 1 == units_.size() || units_[k + 1].word != units_[k].word;
    }
    // The written syllable after unit k in its word, or 0.
    char32_t nextInWord(std::size_t k) const { return isWordEnd(k) ? 0 : units_[k + 1].written; }

    void readUi();
    void markLexicon();
    void join(std::size_t k);
    void vowelAfterFinal(std::size_t k, bool cross, bool liaisonMark);
    void consonantAfterFinal(std::size_t k, bool cross);
    bool takesFinalAcross(std::size_t k) const;
    bool sinoKoreanL(std::size_t k) const;
    bool adnominalEnding(std::size_t k) const;
    bool adnominalBefore(std::size_t k);
    void tensify(std::size_t k, PronunciationRule why);
    void use(std::size_t entry);
    std::optional<Kind> markKind(std::size_t k) const;

    std::vector<Unit> units_;
    std::vector<bool> joined_;
    std::vector<std::optional<std::size_t>> marks_;     // lexicon entry for the boundary before unit k
    std::vector<std::optional<std::size_t>> adnominal_; // lexicon entry that makes word w adnominal
    const KoreanLexicon& lexicon_;
    PronunciationTrace* trace_;
};

void Stretch::use(std::size_t entry)
{
    if (trace_)
        trace_->lexiconEntries.push_back(entry);
}

std::optional<Kind> Stretch::markKind(std::size_t k) const
{
    if (!marks_[k])
        return std::nullopt;
    return lexicon_.entries()[*marks_[k]].kind;
}

void Stretch::tensify(std::size_t k, PronunciationRule why)
{
    HangulSyllable& s = sound(k);
    if (!isTensable(s.initial))
        return;
    s.initial = tenseOf(s.initial);
    units_[k].spoken.tensified = true;
    fire(trace_, why);
}

void Stretch::speak()
{
    readUi();
    markLexicon();
    for (std::size_t k = 1; k < units_.size(); ++k)
        join(k);
    if (!units_.empty()) {
        HangulSyllable& last = sound(units_.size() - 1);
        const Consonant said = representative(last.final, last.final2);
        if (said != last.final || last.final2 != C::None)
            fire(trace_, R::Neutralisation);
        last.final = said;
        last.final2 = C::None;
    }
    // 5항 다만 1: 져 쪄 쳐 are said [저 쩌 처].
    for (Unit& unit : units_) {
        HangulSyllable& s = unit.spoken.sound;
        if ((s.initial == C::J || s.initial == C::JJ || s.initial == C::Ch) && s.vowel == V::Yeo) {
            s.vowel = V::Eo;
            fire(trace_, R::JyeoReading);
        }
    }
}

// 5항 다만 3: ㅢ after a written consonant is said [ㅣ]. 의 keeps [의] wherever it stands (the
// standard's required reading; [이] and the particle's [에] are only allowed).
void Stretch::readUi()
{
    for (Unit& unit : units_) {
        HangulSyllable& s = unit.spoken.sound;
        if (s.vowel == V::Ui && s.initial != C::None) {
            s.vowel = V::I;
            unit.spoken.spelledUi = true;
            fire(trace_, R::UiReading);
        }
    }
}

void Stretch::markLexicon()
{
    for (std::size_t first = 0; first < units_.size();) {
        std::size_t end = first + 1;
        while (!isWordEnd(end - 1))
            ++end;
        std::u32string word;
        for (std::size_t k = first; k < end; ++k)
            word.push_back(units_[k].written);
        for (std::size_t at = 1; at < word.size(); ++at)
            marks_[first + at] = lexicon_.boundaryEntry(word, at);
        adnominal_[units_[first].word] = lexicon_.adnominalEntry(word);
        first = end;
    }
}

void Stretch::join(std::size_t k)
{
    Unit& a = units_[k - 1];
    Unit& b = units_[k];
    const bool cross = a.word != b.word;
    HangulSyllable& as = a.spoken.sound;
    HangulSyllable& bs = b.spoken.sound;
    // What each side would be with a pause between the words, to tell whether a rule joined them.
    const Consonant pausedFinal = representative(as.final, as.final2);
    const Consonant writtenInitial = bs.initial;
    const std::optional<Kind> mark = cross ? std::nullopt : markKind(k);

    if (as.final == C::None) {
        if (mark == Kind::Tense && isTensable(bs.initial)) {
            tensify(k, R::LexicalTensification);
            use(*marks_[k]);
        }
    } else if (bs.initial == C::None) {
        if (mark == Kind::InsertN && isIotated(bs.vowel)) {
            bs.initial = C::N;
            fire(trace_, R::NInsertion);
            use(*marks_[k]);
            consonantAfterFinal(k, cross);
        } else {
            vowelAfterFinal(k, cross, mark == Kind::Liaison);
        }
    } else {
        consonantAfterFinal(k, cross);
    }
    if (cross && (as.final != pausedFinal || as.final2 != C::None || bs.initial != writtenInitial))
        joined_[a.word] = true;
}

// 15항: a word that begins with a vowel takes the final of the word before it as its representative
// sound, where that is ㄱ ㄷ ㅂ (꽃 위 [꼬뒤]); not before ㅣ and the y-vowels (there the standard
// inserts ㄴ, and only when the two are said as one) nor ㅢ; 있- takes it as 맛있다 [마딛따] does. A
// ㄴ ㄹ ㅁ ㅇ final is said as it is written either way, and its word keeps its own.
bool Stretch::takesFinalAcross(std::size_t k) const
{
    const HangulSyllable& a = units_[k - 1].spoken.sound;
    const HangulSyllable& b = units_[k].spoken.sound;
    if (!isObstruentSound(representative(a.final, a.final2)) || b.vowel == V::Ui)
        return false;
    return !isIotated(b.vowel) || units_[k].written == U'있';
}

void Stretch::vowelAfterFinal(std::size_t k, bool cross, bool liaisonMark)
{
    HangulSyllable& a = sound(k - 1);
    HangulSyllable& b = sound(k);
    if (cross || liaisonMark) {
        const Consonant said = representative(a.final, a.final2);
        if (cross && !takesFinalAcross(k)) {
            if (said != a.final || a.final2 != C::None)
                fire(trace_, R::Neutralisation);
            a.final = said;
            a.final2 = C::None;
            return;
        }
        if (liaisonMark)
            use(*marks_[k]);
        if (said != a.final || a.final2 != C::None)
            fire(trace_, R::Neutralisation);
        a.final2 = C::None;
        if (said == C::Ng) {
            a.final = said;
            return;
        }
        a.final = C::None;
        b.initial = said;
        fire(trace_, cross ? R::LiaisonAcrossWords : R::Liaison);
        return;
    }
    // 12항 4: ㅎ is not said before a vowel.
    if (a.final2 == C::H) {
        b.initial = a.final;
        a.final = C::None;
        a.final2 = C::None;
        fire(trace_, R::HDeletion);
        fire(trace_, R::Liaison);
        return;
    }
    if (a.final == C::H) {
        a.final = C::None;
        fire(trace_, R::HDeletion);
        return;
    }
    // 17항: ㄷ ㅌ (ㄾ) before the suffix or particle 이 (and 이어 → 여, as in 붙여 [부처]).
    Consonant& last = a.final2 != C::None ? a.final2 : a.final;
    if ((last == C::D || last == C::T) && (b.vowel == V::I || isOneOf(units_[k].written, {U'여', U'였'}))) {
        b.initial = last == C::D ? C::J : C::Ch;
        last = C::None;
        fire(trace_, R::Palatalisation);
        return;
    }
    // 13항, 14항: the final moves on; of a double final its second letter, a ㅅ of which is tense.
    if (a.final2 == C::None) {
        if (a.final == C::Ng)
            return;
        b.initial = a.final;
        a.final = C::None;
        fire(trace_, R::Liaison);
        return;
    }
    b.initial = a.final2;
    a.final2 = C::None;
    fire(trace_, R::Liaison);
    if (b.initial == C::S)
        tensify(k, R::TensificationObstruent);
}

// 26항 as a default for ㄹ + ㄷ ㅅ ㅈ within a word: where the spelling shows the word is not
// Sino-Korean, or the ㄹ ends a verb stem or a noun before a particle, nothing is made tense. Sino-Korean
// compounds the rule does not reach are in the lexicon as plain.
bool Stretch::sinoKoreanL(std::size_t k) const
{
    const char32_t a = units_[k - 1].written;
    const char32_t b = units_[k].written;
    const HangulSyllable& bs = units_[k].spoken.sound;
    // A syllable of a bare ㅡ (스, 드, 즈) is never Sino-Korean: 템플스테이.
    if (bs.vowel == V::Eu && bs.final == C::None)
        return false;
    // 26항 다만: a repeated syllable (절절하다).
    if (a == b)
        return false;
    // Digits read one by one, as in a phone number: 일삼삼공.
    if (isOneOf(a, {U'일', U'칠', U'팔'}) && isOneOf(b, {U'삼', U'사'}))
        return false;
    // Endings of a ㄹ stem: 알다, 살던, 알도록, 알지요, 멀지 않아요.
    const char32_t next = nextInWord(k);
    if (b == U'다' || b == U'던' || (b == U'도' && next == U'록') ||
        (b == U'지' && (next == U'요' || next == U'만')))
        return false;
    if (b == U'지' && isWordEnd(k) && k + 1 < units_.size() &&
        isOneOf(units_[k + 1].written, {U'않', U'못', U'마', U'말'}))
        return false;
    // The particles 도 and 조차: 술도, 오늘도.
    if ((b == U'도' && (isWordEnd(k) || next == U'요')) || (b == U'조' && next == U'차'))
        return false;
    return true;
}

// 27항 붙임: endings that begin with the adnominal -(으)ㄹ: 할게요 [할께요], 할걸, 할수록.
bool Stretch::adnominalEnding(std::size_t k) const
{
    const char32_t b = units_[k].written;
    const char32_t next = nextInWord(k);
    const bool lastWord = units_.back().word == units_[k].word;
    if (b == U'게')
        return next == U'요' || (next == 0 && lastWord);
    if (b == U'걸')
        return next == 0 || next == U'요';
    if (b == U'수')
        return next == U'록';
    return false;
}

// 27항: the word before ends in the adnominal -(으)ㄹ. Told by the bound noun that follows it (할 것,
// 갈 데, 할 수, 할 줄), or else by the lexicon.
bool Stretch::adnominalBefore(std::size_t k)
{
    const Unit& b = units_[k];
    const char32_t next = nextInWord(k);
    const bool boundNoun =
        isOneOf(b.written, {U'것', U'거', U'걸', U'게', U'건', U'수', U'데', U'줄', U'바', U'적', U'듯'}) &&
        (next == 0 || isOneOf(next, {U'이', U'을', U'은', U'는', U'도', U'가', U'를', U'에', U'로', U'만',
                                     U'예', U'야', U'라', U'요', U'랑'}));
    if (boundNoun)
        return true;
    if (const auto entry = adnominal_[units_[k - 1].word]) {
        use(*entry);
        return true;
    }
    return false;
}

void Stretch::consonantAfterFinal(std::size_t k, bool cross)
{
    HangulSyllable& a = sound(k - 1);
    HangulSyllable& b = sound(k);
    const char32_t aWritten = units_[k - 1].written;
    const std::optional<Kind> mark = cross ? std::nullopt : markKind(k);
    const Consonant first = a.final;
    const Consonant second = a.final2;
    const Consonant initial = b.initial;

    // 12항: a final ㅎ (ㄶ ㅀ) within a word.
    if (!cross && (second == C::H || (first == C::H && second == C::None))) {
        const Consonant rest = second == C::H ? first : C::None;
        if (initial == C::G || initial == C::D || initial == C::J || initial == C::S) {
            b.initial = initial == C::S ? C::SS : aspirateOf(initial);
            units_[k].spoken.tensified = initial == C::S; // 12항 2: 닿소 [다쏘]
            a.final = rest;
            a.final2 = C::None;
            fire(trace_, R::Aspiration);
            return;
        }
        if (initial == C::N) {
            a.final = rest == C::None ? C::N : rest;
            a.final2 = C::None;
            fire(trace_, rest == C::None ? R::Nasalisation : R::HDeletion);
            if (a.final == C::L) {
                b.initial = C::L;
                fire(trace_, R::Lateralisation);
            }
            return;
        }
    }

    // 12항 붙임 1, 2: ㄱ ㄷ ㅂ ㅈ (and ㄺ ㄼ ㄵ) with a following ㅎ are one aspirated consonant, across
    // a space too (옷 한 벌 [오탄벌]); ㄷ that becomes ㅌ before 히 is [ㅊ] (굳히다 [구치다]).
    if (initial == C::H) {
        Consonant merged = C::None;
        Consonant rest = C::None;
        if (second != C::None) {
            if (second == C::G || (first == C::G && second == C::S))
                merged = C::K;
            else if (second == C::B || (first == C::B && second == C::S) || second == C::P)
                merged = C::P;
            else if (second == C::J)
                merged = C::Ch;
            else if (second == C::T)
                merged = C::T;
            if (merged != C::None && first != C::G && first != C::B)
                rest = first;
        } else {
            switch (first) {
            case C::G:
            case C::GG:
            case C::K:
                merged = C::K;
                break;
            case C::B:
            case C::P:
                merged = C::P;
                break;
            case C::J:
                merged = cross ? C::T : C::Ch;
                break;
            case C::D:
            case C::T:
            case C::S:
            case C::SS:
            case C::Ch:
            case C::H:
                merged = C::T;
                break;
            default:
                break;
            }
        }
        if (merged != C::None) {
            // 히, and 히어 → 혀 (굳혀 [구처]); not 형 (맏형 [마텽]).
            const bool hi = b.vowel == V::I || isOneOf(units_[k].written, {U'혀', U'혔'});
            if (!cross && merged == C::T && hi && (first == C::D || first == C::T)) {
                merged = C::Ch;
                fire(trace_, R::Palatalisation);
            }
            if (mark == Kind::Noun && second == C::None && (first == C::G || first == C::D || first == C::B)) {
                units_[k].spoken.nounFinal = first;
                use(*marks_[k]);
            }
            b.initial = merged;
            a.final = rest;
            a.final2 = C::None;
            fire(trace_, R::Aspiration);
            return;
        }
    }

    // 사이시옷: before a consonant the word makes tense, the ㅅ itself is not said (냇가 [내까]).
    if (mark == Kind::Tense && first == C::S && second == C::None && isTensable(initial)) {
        a.final = C::None;
        tensify(k, R::LexicalTensification);
        use(*marks_[k]);
        return;
    }

    // 9항 to 11항: the final as one of the seven sounds, with the exceptions of ㄺ and ㄼ.
    Consonant said = representative(first, second);
    bool obstruent = isObstruentSound(said);
    if (first == C::L && second == C::G && !cross && initial == C::G &&
        !isOneOf(aWritten, {U'닭', U'흙', U'칡', U'삵'})) {
        said = C::L; // a verb stem's ㄺ before ㄱ: 읽고 [일꼬]
    } else if (first == C::L && second == C::B &&
               (aWritten == U'밟' || (aWritten == U'넓' && isOneOf(units_[k].written, {U'죽', U'둥'})))) {
        said = C::B; // 밟다 [밥따], 넓죽하다 [넙쭈카다]
        obstruent = true;
    }
    if (said != first || second != C::None)
        fire(trace_, R::Neutralisation);
    a.final = said;
    a.final2 = C::None;

    // 23항 to 28항: tensification.
    if (isTensable(initial)) {
        std::optional<PronunciationRule> why;
        bool byRule = true; // false: only the lexicon could say
        const bool singleL = first == C::L && second == C::None;
        if (obstruent) {
            why = R::TensificationObstruent;
        } else if (!cross && ((first == C::N && second == C::J) || (first == C::L && second == C::M)) &&
                   initial != C::B && !(initial == C::G && (b.vowel == V::I || b.vowel == V::Yeo))) {
            why = R::TensificationStem; // 24항, but not the causative and passive -기- (옮겨 [옴겨])
        } else if (!cross && first == C::L && (second == C::B || second == C::T) && initial != C::B &&
                   aWritten != U'덟') {
            why = R::TensificationStem; // 25항: 넓게 [널께]; 여덟 is a numeral
        } else if (!cross && singleL && adnominalEnding(k)) {
            why = R::TensificationAdnominal;
        } else if (!cross && singleL && (initial == C::D || initial == C::S || initial == C::J) &&
                   sinoKoreanL(k)) {
            why = R::TensificationSinoL;
        } else if (cross && singleL && isWordEnd(k - 1) && adnominalBefore(k)) {
            why = R::TensificationAdnominal;
        } else {
            byRule = false;
        }
        if (!obstruent && mark == Kind::Plain && why) {
            why.reset();
            use(*marks_[k]);
        } else if (!byRule && mark == Kind::Tense) {
            why = R::LexicalTensification;
            use(*marks_[k]);
        }
        if (why)
            tensify(k, *why);
    }

    // 19항: ㄹ after ㅁ ㅇ and after an obstruent is [ㄴ]; 20항: ㄴ next to ㄹ is [ㄹ], but [ㄴㄴ] in
    // the words the lexicon names.
    if (!cross && b.initial == C::L) {
        if (a.final == C::M || a.final == C::Ng || isObstruentSound(a.final)) {
            b.initial = C::N;
            fire(trace_, R::Nasalisation);
        } else if (a.final == C::N) {
            if (mark == Kind::NasalNN) {
                b.initial = C::N;
                use(*marks_[k]);
                fire(trace_, R::Nasalisation);
            } else {
                a.final = C::L;
                fire(trace_, R::Lateralisation);
            }
        }
    }
    // 18항: an obstruent before ㄴ ㅁ is nasal, across a space too (한국 내 [한궁내]).
    if ((b.initial == C::N || b.initial == C::M) && isObstruentSound(a.final)) {
        a.final = nasalOf(a.final);
        fire(trace_, R::Nasalisation);
    }
    if (!cross && a.final == C::L && b.initial == C::N) {
        b.initial = C::L;
        fire(trace_, R::Lateralisation);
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
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = stepUtf8(text, at);
        Token token{TokenKind::Other, step.character, std::string(text.substr(at, step.length))};
        if (step.valid && isHangulSyllable(step.character))
            token.kind = TokenKind::Syllable;
        else if (step.valid && isWordSpace(step.character))
            token.kind = TokenKind::Space;
        out.push_back(std::move(token));
        at += step.length;
    }
    return out;
}

void appendText(std::vector<SpokenPiece>& pieces, const std::string& text)
{
    if (text.empty())
        return;
    if (!pieces.empty() && !pieces.back().syllable && !pieces.back().runOver)
        pieces.back().text += text;
    else
        pieces.push_back({std::nullopt, text});
}

// Speaks tokens [begin, end): syllables and spaces only.
void speakStretch(const std::vector<Token>& all, std::size_t begin, std::size_t end,
                  const KoreanLexicon& lexicon, PronunciationTrace* trace, std::vector<SpokenPiece>& pieces)
{
    std::string leading;
    while (begin < end && all[begin].kind == TokenKind::Space)
        leading += all[begin++].text;
    std::string trailing;
    std::size_t last = end;
    while (last > begin && all[last - 1].kind == TokenKind::Space)
        --last;
    for (std::size_t i = last; i < end; ++i)
        trailing += all[i].text;

    std::vector<Unit> units;
    std::vector<std::string> gaps; // the spaces after each word but the last
    std::size_t word = 0;
    for (std::size_t i = begin; i < last; ++i) {
        if (all[i].kind == TokenKind::Space) {
            if (all[i - 1].kind != TokenKind::Space) {
                gaps.emplace_back();
                ++word;
            }
            gaps.back() += all[i].text;
            continue;
        }
        const auto parts = decomposeHangul(all[i].character);
        units.push_back({all[i].character, {*parts, false, false, Consonant::None}, word});
    }
    Stretch stretch(std::move(units), gaps.size() + 1, lexicon, trace);
    stretch.speak();

    appendText(pieces, leading);
    const std::vector<Unit>& spoken = stretch.units();
    for (std::size_t k = 0; k < spoken.size(); ++k) {
        if (k > 0 && spoken[k].word != spoken[k - 1].word) {
            if (stretch.joinedAfter(spoken[k - 1].word))
                pieces.push_back({std::nullopt, gaps[spoken[k - 1].word], true});
            else
                appendText(pieces, gaps[spoken[k - 1].word]);
        }
        pieces.push_back({spoken[k].spoken, {}});
    }
    appendText(pieces, trailing);
}

} // namespace

KoreanPronouncer::KoreanPronouncer(const KoreanLexicon& lexicon)
    : lexicon_(lexicon)
{
}

std::vector<SpokenPiece> KoreanPronouncer::analyse(std::string_view korean, PronunciationTrace* trace) const
{
    const std::string spelled = spellOutSymbols(korean);
    if (spelled != korean)
        fire(trace, R::SymbolReading);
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
