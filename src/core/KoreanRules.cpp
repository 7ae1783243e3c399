#include "core/KoreanRules.h"

#include <algorithm>

namespace sorvanto {

namespace {

using C = Consonant;
using V = Vowel;
using R = PronunciationRule;
using Kind = LexiconEntry::Kind;

constexpr RuleResult kUnchanged{false, false};
constexpr RuleResult kChanged{true, false};
constexpr RuleResult kSettled{true, true};
constexpr RuleResult kLeftAsItIs{false, true};

RuleResult changedIf(bool changed)
{
    return {changed, false};
}

// ㅣ and the y-vowels: before them a word does not take the final of the one before it, and the
// inserted ㄴ goes.
bool isIotated(Vowel v)
{
    return v == V::I || v == V::Ya || v == V::Yae || v == V::Yeo || v == V::Ye || v == V::Yo || v == V::Yu;
}

bool startsWithVowel(const HangulSyllable& s)
{
    return s.initial == C::None;
}

// The final before a consonant as its spelling says it, with the ㄼ the lexicon says is [ㅂ] (밟다
// [밥따]); what 23항 calls an obstruent final.
Consonant spelledSound(SyllablePair& pair)
{
    const HangulSyllable written = pair.writtenBefore();
    if (written.final == C::L && written.final2 == C::B &&
        pair.listedAtStart(Kind::SaidB, pair.restOfWordFromBefore()))
        return C::B;
    return representative(written.final, written.final2);
}

bool writtenFinalIs(SyllablePair& pair, Consonant first, Consonant second)
{
    const HangulSyllable written = pair.writtenBefore();
    return written.final == first && written.final2 == second;
}

// 5항 다만 1: 져 쪄 쳐 are said [저 쩌 처]. Looks at the syllable before, whose initial the pair
// before this one has settled (붙여 [부쳐] → [부처]).
RuleResult readJyeo(SyllablePair& pair)
{
    if (!pair.hasBefore())
        return kUnchanged;
    HangulSyllable& s = pair.before();
    if ((s.initial != C::J && s.initial != C::JJ && s.initial != C::Ch) || s.vowel != V::Yeo)
        return kUnchanged;
    s.vowel = V::Eo;
    return kChanged;
}

// 5항 다만 3: ㅢ after a written consonant is said [ㅣ]. 의 keeps [의] wherever it stands (the standard's
// required reading; [이] and the particle's [에] are only allowed).
RuleResult readUi(SyllablePair& pair)
{
    HangulSyllable& s = pair.after();
    if (pair.atPause() || s.vowel != V::Ui || s.initial == C::None)
        return kUnchanged;
    s.vowel = V::I;
    pair.spokenAfter().spelledUi = true;
    return kChanged;
}

// Whether `rest` is the noun `second` alone or with a particle after it.
bool nounToTheEnd(SyllablePair& pair, std::u32string_view rest, std::size_t second)
{
    const std::u32string_view tail = rest.substr(second);
    return tail.empty() || pair.listed(Kind::Particle, tail) ||
           pair.listed(Kind::Particle, tail.substr(0, 1));
}

// Whether the word of `before` is an adnominal -(으)ㄹ form, as the lexicon (부칠) or the word list (찾을)
// says. One that is a noun with the particle 을 too (먹을) is adnominal only before a noun of the word
// list that takes a particle or ends the phrase, where no object can stand (먹을 약 [머글략], 먹을 약이;
// not 길을 건너, 물을 조금 주세요).
bool isAdnominal(SyllablePair& pair)
{
    const std::u32string_view word = pair.wordOfBefore();
    const KoreanWords& words = pair.wordStructure();
    if (pair.listed(Kind::Adnominal, word) || words.isAdnominal(word))
        return true;
    if (!pair.acrossSpace() || !words.isAdnominalOrObject(word))
        return false;
    const std::u32string_view next = pair.wordOfAfter();
    for (std::size_t noun = next.size(); noun > 0; --noun) {
        if (words.isNoun(next.substr(0, noun)) && (noun < next.size() || pair.afterIsInTheLastWord()))
            return nounToTheEnd(pair, next, noun);
    }
    return false;
}

// A noun of one syllable in ㅣ that is a suffix too: 人 after a place or a people (유럽인 [유러빈]).
constexpr std::u32string_view kSuffixesInI = U"인";

// Whether a noun of one syllable in ㅣ (일, 잎) after `first` makes a compound: one the word list knows
// as a noun, whose first element holds a syllable that is no Sino-Korean one (부엌일 [부엉닐], 버들잎
// [버들립]). Otherwise the copula and the particle 이 begin so too (학생일 때, 학생이), and 일 is 日 after
// a Sino-Korean noun (기념일 [기녀밀]).
bool nativeCompoundInI(SyllablePair& pair, std::u32string_view first, std::u32string_view noun)
{
    const KoreanWords& words = pair.wordStructure();
    return kSuffixesInI.find(noun) == std::u32string_view::npos &&
           words.isNoun(std::u32string(first) + std::u32string(noun)) &&
           std::any_of(first.begin(), first.end(), [&](char32_t s) { return !words.isSinoKorean(s); });
}

// The boundary of a compound whose first element is a noun of the word list of two syllables or more:
// before a noun of the word list to the word's end or a particle (신혼여행 [신혼녀행], 휘발유 [휘발류];
// one of one syllable in ㅣ only as nativeCompoundInI says), or before the suffix -용 "for" (가정용
// [가정뇽], 가정용품; not 학용품 [하굥품], 오남용, 적용). Of one syllable and one, only a compound of a
// Sino-Korean and a native noun (물약 [물략], 알약; not 금연, 인연).
bool compoundBoundary(SyllablePair& pair)
{
    const std::u32string_view first = pair.wordUpToBefore();
    const KoreanWords& words = pair.wordStructure();
    const std::u32string_view rest = pair.restOfWordFromAfter();
    if (!pair.acrossSpace() && !pair.mark() && first.size() == 1 &&
        words.isMixedCompound(std::u32string(first) + rest[0]))
        return nounToTheEnd(pair, rest, 1);
    if (pair.acrossSpace() || pair.mark() || first.size() < 2 || !words.isNoun(first))
        return false;
    if (rest.front() == U'용')
        return true;
    for (std::size_t second = rest.size(); second > 0; --second) {
        const std::u32string_view noun = rest.substr(0, second);
        if (words.isNoun(noun) && !pair.listed(Kind::Particle, noun) &&
            (second > 1 || pair.after().vowel != V::I || nativeCompoundInI(pair, first, noun)))
            return nounToTheEnd(pair, rest, second);
    }
    return false;
}

// 29항: ㄴ is inserted before ㅣ or a y-vowel that begins the second element of a compound, where the
// lexicon marks it (솜|이불 [솜니불]) or the word list shows it (신혼여행 [신혼녀행], 가정용 [가정뇽]), and
// after a word ending in the adnominal -(으)ㄹ said as one phrase with the next (29항 붙임 2: 내릴 역
// [내릴력]).
RuleResult insertN(SyllablePair& pair)
{
    if (!pair.betweenSyllables() || pair.before().final == C::None || !startsWithVowel(pair.after()) ||
        !isIotated(pair.after().vowel))
        return kUnchanged;
    if (pair.mark() == Kind::InsertN) {
        pair.useMark();
    } else if (!compoundBoundary(pair) && (!pair.acrossSpace() || !pair.beforeEndsItsWord() ||
                                           pair.writtenBefore().final != C::L || !isAdnominal(pair))) {
        return kUnchanged;
    }
    pair.after().initial = C::N;
    pair.setInsertedN();
    return kChanged;
}

// 30항 3: a 사이시옷 before 이 잎 일 잇 that begin the second noun of a compound is [ㄴㄴ] (뒷일 [뒨닐],
// 깻잎 [깬닙], 베갯잇 [베갠닏]); the final then becomes [ㄴ] by 18항. Not before the particle 이 (옷이).
constexpr std::u32string_view kNounsAfterSaiSiot = U"잎일잇";

RuleResult insertNAfterSaiSiot(SyllablePair& pair)
{
    if (!pair.betweenSyllables() || pair.acrossSpace() || !writtenFinalIs(pair, C::S, C::None) ||
        kNounsAfterSaiSiot.find(pair.writtenAfter()) == std::u32string_view::npos)
        return kUnchanged;
    pair.after().initial = C::N;
    pair.setInsertedN();
    return kChanged;
}

// 15항: a word that begins with a vowel takes the final of the word before it as its representative
// sound, where that is ㄱ ㄷ ㅂ (꽃 위 [꼬뒤]); not before ㅣ and the y-vowels (there the standard
// inserts ㄴ, and only when the two are said as one) unless the word is one the lexicon names (맛있다
// [마딛따] as 있-), nor before ㅢ. Within a word, where the lexicon marks the start of its second
// element (겉|옷 [거돋]). A ㄴ ㄹ ㅁ ㅇ final is said as written either way, and its word keeps it.
RuleResult carryOverWordBoundary(SyllablePair& pair)
{
    if (!pair.betweenSyllables() || pair.before().final == C::None || !startsWithVowel(pair.after()))
        return kUnchanged;
    HangulSyllable& a = pair.before();
    const Consonant said = representative(a.final, a.final2);
    if (pair.acrossSpace()) {
        if (!isObstruentSound(said) || pair.after().vowel == V::Ui ||
            (isIotated(pair.after().vowel) &&
             !pair.listedAtStart(Kind::TakesFinal, pair.restOfWordFromAfter())))
            return kUnchanged;
    } else if (pair.mark() == Kind::Liaison) {
        pair.useMark();
        if (said == C::Ng)
            return kLeftAsItIs;
    } else {
        return kUnchanged;
    }
    a.final = C::None;
    a.final2 = C::None;
    pair.after().initial = said;
    return kSettled;
}

// 12항 4 and 12항 3 붙임: within a word, ㅎ is not said before a vowel (좋아 [조아]), nor that of ㄶ ㅀ
// before ㄴ (않네 [안네]); the other letter of ㄶ ㅀ then goes on as a final of its own.
RuleResult dropH(SyllablePair& pair)
{
    if (!pair.betweenSyllables() || pair.acrossSpace())
        return kUnchanged;
    HangulSyllable& a = pair.before();
    const C initial = pair.after().initial;
    if (a.final2 == C::H && (initial == C::None || initial == C::N)) {
        a.final2 = C::None;
        return kChanged;
    }
    if (a.final == C::H && a.final2 == C::None && initial == C::None) {
        a.final = C::None;
        return kSettled;
    }
    return kUnchanged;
}

// 17항: within a word, ㄷ ㅌ (ㄾ) before the suffix or particle 이 are [ㅈ ㅊ] (굳이 [구지], 밭이
// [바치]; 이어 → 여 too: 붙여 [부쳐]); and ㄷ before 히 is [ㅊ] (17항 붙임: 굳히다 [구치다]).
RuleResult palatalise(SyllablePair& pair)
{
    if (!pair.betweenSyllables() || pair.acrossSpace())
        return kUnchanged;
    HangulSyllable& a = pair.before();
    HangulSyllable& b = pair.after();
    const char32_t written = pair.writtenAfter();
    Consonant& last = a.final2 != C::None ? a.final2 : a.final;
    if (last != C::D && last != C::T)
        return kUnchanged;
    if (b.initial == C::None && (b.vowel == V::I || written == U'여' || written == U'였')) {
        b.initial = last == C::D ? C::J : C::Ch;
    } else if (b.initial == C::H && a.final2 == C::None &&
               (b.vowel == V::I || written == U'혀' || written == U'혔')) {
        b.initial = C::Ch;
    } else {
        return kUnchanged;
    }
    last = C::None;
    return kSettled;
}

// The one aspirated consonant that ㄱ ㄷ ㅂ ㅈ (and ㄲ ㅋ ㅅ ㅆ ㅊ ㅌ ㅍ as ㄱ ㄷ ㅂ) make with a ㅎ
// after them; of a double final the letter that takes part and the one left. None: no such pair.
struct Merged {
    Consonant aspirate = C::None;
    Consonant left = C::None;
};

Merged mergeWithH(Consonant first, Consonant second, bool acrossSpace)
{
    if (second != C::None) {
        // ㄺ ㄳ, ㄼ ㅄ ㄿ, ㄵ, ㄾ; the ㄹ or ㄴ of a pair stays a final.
        const Consonant left = first == C::G || first == C::B ? C::None : first;
        if (second == C::G || (first == C::G && second == C::S))
            return {C::K, left};
        if (second == C::B || (first == C::B && second == C::S) || second == C::P)
            return {C::P, left};
        if (second == C::J)
            return {C::Ch, left};
        if (second == C::T)
            return {C::T, left};
        return {};
    }
    switch (first) {
    case C::G:
    case C::GG:
    case C::K:
        return {C::K};
    case C::B:
    case C::P:
        return {C::P};
    case C::J:
        return {acrossSpace ? C::T : C::Ch};
    case C::D:
    case C::T:
    case C::S:
    case C::SS:
    case C::Ch:
    case C::H:
        return {C::T};
    default:
        return {};
    }
}

// 12항: ㅎ (ㄶ ㅀ) before ㄱ ㄷ ㅈ within a word makes them aspirated (좋고 [조코]), and before ㅅ tense
// (12항 2: 닿소 [다쏘]); ㄱ ㄷ ㅂ ㅈ (ㄺ ㄼ ㄵ) before ㅎ make one aspirated consonant, across a space
// too (12항 붙임 1, 2: 축하 [추카], 옷 한 벌 [오탄벌]).
RuleResult aspirate(SyllablePair& pair)
{
    if (!pair.betweenSyllables())
        return kUnchanged;
    HangulSyllable& a = pair.before();
    HangulSyllable& b = pair.after();
    const bool hFinal = a.final2 == C::H || (a.final == C::H && a.final2 == C::None);
    if (hFinal && !pair.acrossSpace() &&
        (b.initial == C::G || b.initial == C::D || b.initial == C::J || b.initial == C::S)) {
        b.initial = b.initial == C::S ? C::SS : aspirateOf(b.initial);
        pair.spokenAfter().tensified = b.initial == C::SS;
        a.final = a.final2 == C::H ? a.final : C::None;
        a.final2 = C::None;
        return kSettled;
    }
    if (b.initial != C::H)
        return kUnchanged;
    const Merged merged = mergeWithH(a.final, a.final2, pair.acrossSpace());
    if (merged.aspirate == C::None)
        return kUnchanged;
    // A noun's ㄱ ㄷ ㅂ + ㅎ, which the romanization writes apart (집합 jiphap, 백화점 baekhwajeom): a noun
    // of the word list, or one the lexicon marks.
    const bool noun =
        pair.mark() == Kind::Noun || pair.wordStructure().isNounWithH(pair.wordOfAfter(), pair.afterInWord());
    if (noun && a.final2 == C::None && (a.final == C::G || a.final == C::D || a.final == C::B)) {
        pair.spokenAfter().nounFinal = a.final;
        if (pair.mark() == Kind::Noun)
            pair.useMark();
    }
    b.initial = merged.aspirate;
    a.final = merged.left;
    a.final2 = C::None;
    return kSettled;
}

// 13항, 14항: within a word a final moves on to the vowel after it, as written (옷이 [오시]); of a
// double final its second letter, and a ㅅ so moved is tense (값을 [갑쓸]), which 23항 then makes it.
RuleResult carryOver(SyllablePair& pair)
{
    if (!pair.betweenSyllables() || pair.acrossSpace() || !startsWithVowel(pair.after()))
        return kUnchanged;
    HangulSyllable& a = pair.before();
    if (a.final == C::None || (a.final == C::Ng && a.final2 == C::None))
        return kLeftAsItIs;
    if (a.final2 == C::None) {
        pair.after().initial = a.final;
        a.final = C::None;
        return kSettled;
    }
    pair.after().initial = a.final2;
    a.final2 = C::None;
    return pair.after().initial == C::S ? kChanged : kSettled;
}

// 9항 to 11항: a final before a consonant, a space or a pause is one of the seven sounds ㄱ ㄴ ㄷ ㄹ ㅁ
// ㅂ ㅇ; of a double final one letter. ㄺ before ㄱ is [ㄹ] in a verb stem (읽고 [일꼬]) but not in the
// nouns the lexicon names (닭과 [닥꽈]); ㄼ is [ㅂ] where the lexicon says so (밟다 [밥따]).
RuleResult neutralise(SyllablePair& pair)
{
    if (!pair.hasBefore() || pair.before().final == C::None)
        return kUnchanged;
    HangulSyllable& a = pair.before();
    Consonant said = spelledSound(pair);
    if (a.final == C::L && a.final2 == C::G && !pair.acrossSpace() && pair.after().initial == C::G &&
        !pair.listedAtStart(Kind::NounLG, pair.restOfWordFromBefore()))
        said = C::L;
    const bool changed = said != a.final || a.final2 != C::None;
    a.final = said;
    a.final2 = C::None;
    return changedIf(changed);
}

// 23항: after an obstruent final (ㄱ ㄷ ㅂ, with ㄲ ㅋ ㄳ ㄺ, ㅅ ㅆ ㅈ ㅊ ㅌ, ㅍ ㄼ ㄿ ㅄ) ㄱ ㄷ ㅂ ㅅ ㅈ are
// tense, across a space too (국밥 [국빱], 책 사요 [책싸요]).
RuleResult tensifyAfterObstruent(SyllablePair& pair)
{
    if (!pair.betweenSyllables() || pair.before().final == C::None || !isObstruentSound(spelledSound(pair)))
        return kUnchanged;
    return changedIf(pair.tensifyAfter());
}

// The lexicon's plain entries: a word whose consonant no rule below makes tense (환불|돼 [환불돼]).
RuleResult keepPlain(SyllablePair& pair)
{
    if (pair.mark() != Kind::Plain || !isTensable(pair.after().initial))
        return kUnchanged;
    pair.useMark();
    return kLeftAsItIs;
}

// Whether `before` ends a verb stem in ㄴ or ㅁ and the rest of its word is an ending the lexicon
// lists (24항). An ending a noun could also end in, or the ㄴ of -ㄴ다 -ㄴ지 begin (금지 禁止, 간다
// [간다]), counts only after a stem of the grammar list or the word list (감다 [감따], 숨고 [숨꼬]), and
// not where the word list knows the word as a noun (감지 感知, 참고 參考); any other ending after any
// stem (남습니다, 안더라도).
bool nasalStemBeforeEnding(SyllablePair& pair)
{
    const std::u32string_view rest = pair.restOfWordFromAfter();
    if ((!writtenFinalIs(pair, C::N, C::None) && !writtenFinalIs(pair, C::M, C::None)) ||
        !pair.listed(Kind::Ending, rest))
        return false;
    if (!pair.listed(Kind::EndingNeedsStem, rest))
        return true;
    const std::u32string_view stem = pair.wordUpToBefore();
    const KoreanWords& words = pair.wordStructure();
    return (pair.listed(Kind::VerbStem, stem) &&
            !words.beginsWithNounAfterNasalStem(pair.wordOfBefore(), stem.size())) ||
           words.isNasalStemBeforeEnding(pair.wordOfBefore(), stem.size());
}

// 24항, 25항: after a verb stem in ㄴ ㅁ before an ending (신고 [신꼬], 감다 [감따]; not 감사), after ㄵ
// ㄻ (앉고 [안꼬], 젊지 [점찌]) and after ㄼ ㄾ (넓게 [널께], 핥다 [할따]) the ending's consonant is
// tense; not ㅂ, and not the causative or passive -기- after ㄴ ㅁ ㄵ ㄻ (옮겨 [옴겨], 안기다, 감기다);
// not after a ㄼ that ends no stem (여덟).
RuleResult tensifyAfterStem(SyllablePair& pair)
{
    if (!pair.betweenSyllables() || pair.acrossSpace() || pair.after().initial == C::B)
        return kUnchanged;
    const HangulSyllable& b = pair.after();
    if (writtenFinalIs(pair, C::N, C::J) || writtenFinalIs(pair, C::L, C::M) || nasalStemBeforeEnding(pair)) {
        if (b.initial == C::G && (b.vowel == V::I || b.vowel == V::Yeo))
            return kUnchanged;
    } else if (!writtenFinalIs(pair, C::L, C::B) && !writtenFinalIs(pair, C::L, C::T)) {
        return kUnchanged;
    } else if (pair.listedAtStart(Kind::NotAStem, pair.restOfWordFromBefore())) {
        return kUnchanged;
    }
    return changedIf(pair.tensifyAfter());
}

// 27항: after the adnominal -(으)ㄹ, ㄱ ㄷ ㅂ ㅅ ㅈ are tense: in the endings that begin with it (할게요
// [할께요], 할수록; a bare -ㄹ게 only where the phrase ends, as 알게 되다 is the adverb), and across a
// space before a bound noun (할 것을 [할꺼슬], 갈 데) or after a word the lexicon names (부칠 짐) or the
// word list knows only as an adnominal (먹을 거 [머글꺼], 만들 사람 [만들싸람]; not 물 좀, where 물 is a
// noun).
RuleResult tensifyAfterAdnominal(SyllablePair& pair)
{
    if (!pair.betweenSyllables() || !writtenFinalIs(pair, C::L, C::None) || !isTensable(pair.after().initial))
        return kUnchanged;
    const std::u32string_view rest = pair.restOfWordFromAfter();
    bool adnominal = false;
    if (!pair.acrossSpace()) {
        adnominal =
            (rest != U"게" || pair.afterIsInTheLastWord()) && pair.listed(Kind::AdnominalEnding, rest);
    } else if (pair.beforeEndsItsWord()) {
        const bool boundNoun = pair.listed(Kind::BoundNoun, rest.substr(0, 1)) &&
                               (rest.size() == 1 || pair.listed(Kind::Particle, rest.substr(1, 1)));
        adnominal = boundNoun || isAdnominal(pair);
    }
    return changedIf(adnominal && pair.tensifyAfter());
}

// Whether every syllable of the word of `after`, up to it, is the reading of a Han character, and so
// is the whole of a noun of the word list of two syllables or more that `after` begins and that runs
// to the word's end or its particle: a native noun there (다툼, with 툼) makes a native compound of it
// (말다툼 [말다툼]).
bool sinoKoreanUpToAfter(SyllablePair& pair)
{
    const KoreanWords& words = pair.wordStructure();
    const auto sino = [&](std::u32string_view syllables) {
        return std::all_of(syllables.begin(), syllables.end(),
                           [&](char32_t s) { return words.isSinoKorean(s); });
    };
    if (!sino(pair.wordOfAfter().substr(0, pair.afterInWord() + 1)))
        return false;
    const std::u32string_view rest = pair.restOfWordFromAfter();
    for (std::size_t second = rest.size(); second > 1; --second) {
        if (words.isNoun(rest.substr(0, second)) && nounToTheEnd(pair, rest, second))
            return sino(rest.substr(0, second));
    }
    return true;
}

// 26항: within a Sino-Korean word ㄷ ㅅ ㅈ after ㄹ are tense (갈등 [갈뜽], 발전 [발쩐]). A word is taken
// for one up to the pair where each of its syllables is the reading of a Han character, and so is a
// noun it goes on with (so not 헬스장, 놀죠, 메일주소, 말다툼), but where its spelling or the word list shows
// it is not one: a verb stem in ㄹ of the word list with its ending (놀자, 알자고; not a noun that begins so,
// 팔자 [팔짜]), a ㄹ stem's ending or a particle to the word's end (술도; after a ㄹ that ends no stem, only
// an ending no noun ends in: 출발지 [출발찌] is 地), a loanword's bare ㅡ (골드), a repeated syllable (26항
// 다만: 절절하다), digits read one by one (일삼삼공). The lexicon names the Sino-Korean compounds it does not
// reach and the native words that follow a Sino-Korean one (환불|돼) as plain.
RuleResult tensifySinoKoreanL(SyllablePair& pair)
{
    if (!pair.betweenSyllables() || pair.acrossSpace() || !writtenFinalIs(pair, C::L, C::None))
        return kUnchanged;
    const HangulSyllable b = *decomposeHangul(pair.writtenAfter());
    if (b.initial != C::D && b.initial != C::S && b.initial != C::J)
        return kUnchanged;
    if (!sinoKoreanUpToAfter(pair) ||
        pair.wordStructure().isLStemBeforeEnding(pair.wordOfBefore(), pair.wordUpToBefore().size()))
        return kUnchanged;
    const char32_t a = pair.restOfWordFromBefore().front();
    const std::u32string_view rest = pair.restOfWordFromAfter();
    const bool digits = (a == U'일' || a == U'칠' || a == U'팔') && (rest[0] == U'삼' || rest[0] == U'사');
    // After a ㄹ that ends no stem of the word list, only an ending no noun may end in (출발지 is 地).
    const bool ending = pair.listed(Kind::Ending, rest) && !pair.listed(Kind::EndingNeedsStem, rest);
    if ((b.vowel == V::Eu && b.final == C::None) || a == rest[0] || digits || ending ||
        pair.listed(Kind::Particle, rest))
        return kUnchanged;
    return changedIf(pair.tensifyAfter());
}

// ㄴ ㄹ ㅁ ㅇ, the finals 28항 speaks of.
bool isSonorant(Consonant c)
{
    return c == C::N || c == C::L || c == C::M || c == C::Ng;
}

// Prefixes that are also nouns of one syllable but make no compound that takes 사잇소리: 한 "one,
// great" (한자리, 한줄기), 잔 "small" (잔소리), 맨 "bare" (맨바닥).
constexpr std::u32string_view kPrefixesNotNouns = U"한잔맨";

// 28항: in a compound of two nouns, the plain consonant that begins a head of the word list (바닥, 소리,
// 가루, 길) is tense after ㄴ ㄹ ㅁ ㅇ (발바닥 [발빠닥], 물소리 [물쏘리], 신바람, 아침밥 [아침빱]): the
// first element a noun of the word list, the head to the word's end or before a particle. Where both
// are of one syllable only before a head that is no Sino-Korean syllable (달빛 [달삗], 물값 [물깝]), as
// many words of two Sino-Korean syllables look so (출발, 방송), or in a compound of a Sino-Korean and a
// native noun whatever the head (산새 [산쌔], 등불 [등뿔], 창살); the lexicon names the other compounds.
RuleResult tensifyBeforeHead(SyllablePair& pair)
{
    if (!pair.betweenSyllables() || pair.acrossSpace() || pair.mark() || !isTensable(pair.after().initial))
        return kUnchanged;
    const HangulSyllable written = pair.writtenBefore();
    const std::u32string_view first = pair.wordUpToBefore();
    const std::u32string_view rest = pair.restOfWordFromAfter();
    const KoreanWords& words = pair.wordStructure();
    if (written.final2 != C::None || !isSonorant(written.final) || !words.isNoun(first) ||
        (first.size() == 1 && kPrefixesNotNouns.find(first[0]) != std::u32string_view::npos))
        return kUnchanged;
    if (first.size() == 1 && words.isMixedCompound(std::u32string(first) + rest[0]) &&
        nounToTheEnd(pair, rest, 1))
        return changedIf(pair.tensifyAfter());
    for (std::size_t head = rest.size(); head > 0; --head) {
        const std::u32string_view noun = rest.substr(0, head);
        const bool native =
            std::none_of(noun.begin(), noun.end(), [&](char32_t s) { return words.isSinoKorean(s); });
        if ((first.size() + head >= 3 || native) && noun != first && words.isHead(noun) &&
            nounToTheEnd(pair, rest, head))
            return changedIf(pair.tensifyAfter());
    }
    return kUnchanged;
}

// Whether `after` is a tense suffix the grammar names, after a final: only as a suffix, after a noun of
// two syllables or more of the word list (or a root in -하다: 민감성) and at the word's end or before a
// particle (가능성이, 전염병);
// not where it begins a noun of its own (두음법칙) or follows no noun (북두칠성, 남한산성).
bool isTenseSuffix(SyllablePair& pair)
{
    if (!pair.betweenSyllables() || pair.acrossSpace() || pair.before().final == C::None ||
        !isTensable(pair.after().initial))
        return false;
    const std::u32string_view noun = pair.wordUpToBefore();
    const std::u32string_view rest = pair.restOfWordFromAfter();
    return noun.size() >= 2 && pair.wordStructure().isNounOrRoot(noun) &&
           pair.listed(Kind::TenseSuffix, rest.substr(0, 1)) && nounToTheEnd(pair, rest, 1);
}

// 28항 and the other tensification only the word decides: the lexicon's tense entries (술|잔 [술짠]),
// where a 사이시옷 before the mark is then not said (냇가 [내까]); and the Sino-Korean suffixes it
// names as tense (가능성 [가능썽], 확인증).
RuleResult tensifyByLexicon(SyllablePair& pair)
{
    if (pair.mark() != Kind::Tense)
        return changedIf(isTenseSuffix(pair) && pair.tensifyAfter());
    bool changed = false;
    const C initial = pair.after().initial;
    if (writtenFinalIs(pair, C::S, C::None) && (isTensable(initial) || plainOf(initial) != initial)) {
        pair.before().final = C::None;
        changed = true;
    }
    changed = pair.tensifyAfter() || changed;
    if (changed)
        pair.useMark();
    return changedIf(changed);
}

// 18항: ㄱ ㄷ ㅂ before ㄴ ㅁ are [ㅇ ㄴ ㅁ], across a space too (국물 [궁물], 한국 내 [한궁내]). 19항:
// within a word ㄹ after ㅁ ㅇ is [ㄴ] (담력 [담녁]), and after ㄱ ㅂ too, which are then nasal (협력
// [혐녁]). 20항 다만: ㄴ+ㄹ is [ㄴㄴ] in the -론 of a longer word (무신론 [무신논]) and in the words the
// lexicon names (의견|란 [의견난]).
// 20항 다만: Sino-Korean suffixes whose ㄹ is [ㄴ] after the ㄴ of a word of two syllables or more
// (이원론 [이원논], 생산량 [생산냥], 판단력, 횡단로, 입원료); after the first syllable the ㄴ is [ㄹ] as
// 20항 says (권력 [궐력], 분량 [불량]). Not -령: as 令 it is [ㄴㄴ] (동원령 [동원녕]), as 嶺 [ㄹㄹ] (대관령
// [대괄령]), which the spelling does not tell.
constexpr std::u32string_view kSaidNNAfterN = U"론량력로료";

RuleResult nasalise(SyllablePair& pair)
{
    if (!pair.betweenSyllables())
        return kUnchanged;
    HangulSyllable& a = pair.before();
    HangulSyllable& b = pair.after();
    bool changed = false;
    if (!pair.acrossSpace() && b.initial == C::L) {
        if (a.final == C::M || a.final == C::Ng || isObstruentSound(a.final)) {
            b.initial = C::N;
            changed = true;
        } else if (a.final == C::N && pair.mark() == Kind::NasalNN) {
            pair.useMark();
            b.initial = C::N;
            changed = true;
        } else if (a.final == C::N && kSaidNNAfterN.find(pair.writtenAfter()) != std::u32string_view::npos &&
                   !pair.beforeStartsItsWord()) {
            b.initial = C::N;
            changed = true;
        }
    }
    if ((b.initial == C::N || b.initial == C::M) && isObstruentSound(a.final)) {
        a.final = nasalOf(a.final);
        changed = true;
    }
    return changedIf(changed);
}

// 20항: within a word ㄴ next to ㄹ is [ㄹ] (신라 [실라], 칼날 [칼랄]); so is a ㄴ inserted after ㄹ, across
// a space too (29항 붙임 1: 내릴 역 [내릴력]).
RuleResult lateralise(SyllablePair& pair)
{
    if (!pair.betweenSyllables() || (pair.acrossSpace() && !pair.insertedN()))
        return kUnchanged;
    HangulSyllable& a = pair.before();
    HangulSyllable& b = pair.after();
    if (a.final == C::N && b.initial == C::L) {
        a.final = C::L;
        return kChanged;
    }
    if (a.final == C::L && b.initial == C::N) {
        b.initial = C::L;
        return kChanged;
    }
    return kUnchanged;
}

// The rules in the order they apply to each pair of syllables. A rule that settles the pair (a final
// that moved on, an aspirate made) ends it there, and only the rows marked so may: every other row
// lets the pair go on down the table whatever it did.
constexpr bool kMaySettle = true;
constexpr bool kGoesOn = false;

// clang-format off
constexpr KoreanRule kRules[] = {
    // article                 class                        may settle   applies
    {"5항 다만 1",             R::JyeoReading,              kGoesOn,     readJyeo},
    {"5항 다만 3",             R::UiReading,                kGoesOn,     readUi},
    {"29항",                   R::NInsertion,               kGoesOn,     insertN},
    {"30항 3",                 R::NInsertion,               kGoesOn,     insertNAfterSaiSiot},
    {"15항",                   R::LiaisonAcrossWords,       kMaySettle,  carryOverWordBoundary},
    {"12항 4",                 R::HDeletion,                kMaySettle,  dropH},
    {"17항",                   R::Palatalisation,           kMaySettle,  palatalise},
    {"12항",                   R::Aspiration,               kMaySettle,  aspirate},
    {"13항, 14항",             R::Liaison,                  kMaySettle,  carryOver},
    {"9항, 10항, 11항",        R::Neutralisation,           kGoesOn,     neutralise},
    {"23항",                   R::TensificationObstruent,   kGoesOn,     tensifyAfterObstruent},
    {"lexicon: plain",         R::LexicalTensification,     kMaySettle,  keepPlain},
    {"24항, 25항",             R::TensificationStem,        kGoesOn,     tensifyAfterStem},
    {"27항",                   R::TensificationAdnominal,   kGoesOn,     tensifyAfterAdnominal},
    {"26항",                   R::TensificationSinoL,       kGoesOn,     tensifySinoKoreanL},
    {"28항",                   R::LexicalTensification,     kGoesOn,     tensifyBeforeHead},
    {"28항, lexicon: tense",   R::LexicalTensification,     kGoesOn,     tensifyByLexicon},
    {"18항, 19항, 20항 다만",  R::Nasalisation,             kGoesOn,     nasalise},
    {"20항",                   R::Lateralisation,           kGoesOn,     lateralise},
};
// clang-format on

} // namespace

std::span<const KoreanRule> koreanRules()
{
    return kRules;
}

} // namespace sorvanto
