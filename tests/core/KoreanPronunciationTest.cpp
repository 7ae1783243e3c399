// The standard pronunciation, one table per class of rule, on words that are not in the phrase list,
// with the lexicon and grammar lists built into the program. How an entry of each kind acts is
// checked against a small lexicon of the test's own.

#include "core/KoreanPronunciation.h"
#include "core/KoreanLexicon.h"
#include "core/KoreanPronouncer.h"
#include "core/KoreanRules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Case {
    const char* written;
    const char* said;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.written << " → " << c.said;
}

class Rules : public testing::TestWithParam<Case> {
protected:
    // The lexicon built into the program: its grammar lists serve words nobody listed.
    static const sorvanto::KoreanLexicon& lexicon() { return sorvanto::KoreanLexicon::builtIn(); }
};

TEST_P(Rules, SaidAsTheStandardSays)
{
    EXPECT_EQ(sorvanto::KoreanPronouncer(lexicon()).pronounce(GetParam().written), GetParam().said);
}

// Finals said as one of seven sounds; double finals, with 밟-, 넓죽- and ㄺ before ㄱ.
INSTANTIATE_TEST_SUITE_P(Neutralisation, Rules,
                         testing::Values(Case{"꽃", "꼳"}, Case{"부엌", "부억"}, Case{"앞", "압"},
                                         Case{"값", "갑"}, Case{"몫", "목"}, Case{"닭", "닥"},
                                         Case{"삶", "삼"}, Case{"여덟", "여덜"}, Case{"넓다", "널따"},
                                         Case{"밟다", "밥따"}, Case{"밟는", "밤는"},
                                         Case{"넓죽하다", "넙쭈카다"}, Case{"읽고", "일꼬"},
                                         Case{"맑게", "말께"}, Case{"읽지", "익찌"}, Case{"흙과", "흑꽈"},
                                         Case{"칡과", "칙꽈"}, Case{"읊다", "읍따"}, Case{"닭을", "달글"},
                                         Case{"있다", "읻따"}));

// Within a word the final moves on as written; across a space only as its representative sound, and
// only a final said ㄱ ㄷ ㅂ, before a vowel other than ㅣ and the y-vowels (있- excepted).
INSTANTIATE_TEST_SUITE_P(Liaison, Rules,
                         testing::Values(Case{"옷이", "오시"}, Case{"꽃을", "꼬츨"}, Case{"볶아", "보까"},
                                         Case{"넋이", "넉씨"}, Case{"값을", "갑쓸"}, Case{"읽어", "일거"},
                                         Case{"앉아", "안자"}, Case{"젊어", "절머"}, Case{"넓어", "널버"},
                                         Case{"밭 아래", "바다래"}, Case{"늪 앞", "느밥"},
                                         Case{"꽃 위", "꼬뒤"}, Case{"닭 앞에", "다가페"},
                                         Case{"몇 월", "며둴"}, Case{"밥 있어요", "바비써요"},
                                         Case{"옷 입다", "옫 입따"}, Case{"술 안 사요", "술 안 사요"},
                                         Case{"책 의견", "책 의견"}));

INSTANTIATE_TEST_SUITE_P(HDeletion, Rules,
                         testing::Values(Case{"낳은", "나은"}, Case{"놓아", "노아"}, Case{"쌓이다", "싸이다"},
                                         Case{"많아", "마나"}, Case{"않은", "아는"},
                                         Case{"싫어도", "시러도"}));

INSTANTIATE_TEST_SUITE_P(Palatalisation, Rules,
                         testing::Values(Case{"굳이", "구지"}, Case{"미닫이", "미다지"}, Case{"밭이", "바치"},
                                         Case{"벼훑이", "벼훌치"}, Case{"굳히다", "구치다"},
                                         Case{"닫히다", "다치다"}, Case{"붙이다", "부치다"},
                                         Case{"밭을", "바틀"}));

// ㅎ with ㄱ ㄷ ㅈ (and ㅂ), either order, across a space too; ㅎ before ㅅ.
INSTANTIATE_TEST_SUITE_P(Aspiration, Rules,
                         testing::Values(Case{"놓고", "노코"}, Case{"않던", "안턴"}, Case{"닳지", "달치"},
                                         Case{"각하", "가카"}, Case{"먹히다", "머키다"},
                                         Case{"밝히다", "발키다"}, Case{"맏형", "마텽"},
                                         Case{"좁히다", "조피다"}, Case{"꽂히다", "꼬치다"},
                                         Case{"앉히다", "안치다"}, Case{"옷 한 벌", "오탄 벌"},
                                         Case{"낮 한때", "나탄때"}, Case{"닿소", "다쏘"},
                                         Case{"많소", "만쏘"}));

// Obstruents before ㄴ ㅁ, across a space too; ㄹ after ㅁ ㅇ and after obstruents.
INSTANTIATE_TEST_SUITE_P(Nasalisation, Rules,
                         testing::Values(Case{"국물", "궁물"}, Case{"먹는", "멍는"}, Case{"닫는", "단는"},
                                         Case{"밥물", "밤물"}, Case{"앞마당", "암마당"}, Case{"없는", "엄는"},
                                         Case{"놓는", "논는"}, Case{"담력", "담녁"}, Case{"강릉", "강능"},
                                         Case{"협력", "혐녁"}, Case{"막론", "망논"}, Case{"백리", "뱅니"},
                                         Case{"이원론", "이원논"}, Case{"무신론자", "무신논자"},
                                         Case{"십리", "심니"}, Case{"밥 먹어요", "밤머거요"},
                                         Case{"책 넣는다", "챙넌는다"}));

// ㄴ next to ㄹ within a word only; -론 after one syllable is not the suffix.
INSTANTIATE_TEST_SUITE_P(Lateralisation, Rules,
                         testing::Values(Case{"신라", "실라"}, Case{"난로", "날로"}, Case{"천리", "철리"},
                                         Case{"칼날", "칼랄"}, Case{"물난리", "물랄리"},
                                         Case{"대관령", "대괄령"}, Case{"뚫는", "뚤른"}, Case{"닳는", "달른"},
                                         Case{"반론", "발론"}, Case{"물 나와요", "물 나와요"}));

// After obstruents (across a space too), after the stems of 24항 and 25항 but not before the causative
// -기-, after the adnominal -(으)ㄹ, and ㄹ + ㄷ ㅅ ㅈ in Sino-Korean words but not after a ㄹ stem,
// before the particle 도, in a repeated syllable or a loanword's bare ㅡ.
INSTANTIATE_TEST_SUITE_P(
    Tensification, Rules,
    testing::Values(Case{"국밥", "국빱"}, Case{"깎다", "깍따"}, Case{"닭장", "닥짱"},
                    Case{"옷고름", "옫꼬름"}, Case{"덮개", "덥깨"}, Case{"옆집", "엽찝"},
                    Case{"책 사요", "책싸요"}, Case{"앉지", "안찌"}, Case{"얹다", "언따"},
                    Case{"닮고", "담꼬"}, Case{"젊지", "점찌"}, Case{"넓게", "널께"}, Case{"핥다", "할따"},
                    Case{"옮기다", "옴기다"}, Case{"할 것을", "할꺼슬"}, Case{"갈 데가", "갈떼가"},
                    Case{"할 바를", "할빠를"}, Case{"먹을 수도", "머글쑤도"}, Case{"할걸", "할껄"},
                    Case{"할수록", "할쑤록"}, Case{"만날게요", "만날께요"}, Case{"알게 되다", "알게 되다"},
                    Case{"밥을 주세요", "바블 주세요"}, Case{"갈등", "갈뜽"}, Case{"말살", "말쌀"},
                    Case{"일시", "일씨"}, Case{"물질", "물찔"}, Case{"발전", "발쩐"}, Case{"출발", "출발"},
                    Case{"알다", "알다"}, Case{"알지요", "알지요"}, Case{"출발지", "출발찌"},
                    Case{"술도", "술도"}, Case{"물조차", "물조차"}, Case{"절절하다", "절절하다"},
                    Case{"골드", "골드"}));

// 24항 at the boundary of a stem in ㄴ ㅁ (ㄵ ㄻ) and an ending, not before the passive or causative
// -기-; -ㄴ다 -ㄴ지 of any verb, and a noun before a particle, stay plain.
INSTANTIATE_TEST_SUITE_P(StemTensification, Rules,
                         testing::Values(Case{"신지만", "신찌만"}, Case{"껴안다", "껴안따"},
                                         Case{"신다", "신따"}, Case{"앉고", "안꼬"}, Case{"얹다", "언따"},
                                         Case{"삼고", "삼꼬"}, Case{"감다", "감따"}, Case{"더듬지", "더듬찌"},
                                         Case{"닮고", "담꼬"}, Case{"젊지", "점찌"},
                                         Case{"남습니다", "남씀니다"}, Case{"안기다", "안기다"},
                                         Case{"감기다", "감기다"}, Case{"굶기다", "굼기다"},
                                         Case{"간다", "간다"}, Case{"큰지", "큰지"}, Case{"산도", "산도"},
                                         Case{"김도", "김도"}, Case{"감사", "감사"}, Case{"금지", "금지"},
                                         Case{"금고", "금고"}, Case{"신고서", "신고서"}));

// 26항 in Sino-Korean words only: native 되다, 들다, -잡이 after ㄹ stay plain; a ㄹ + 도 noun is told
// from the particle.
INSTANTIATE_TEST_SUITE_P(SinoKoreanL, Rules,
                         testing::Values(Case{"해결되다", "해결되다"}, Case{"물들다", "물들다"},
                                         Case{"돌잡이", "돌자비"}, Case{"결정", "결쩡"}, Case{"철도", "철또"},
                                         Case{"밀도", "밀또"}, Case{"열다섯", "열따섣"}, Case{"물도", "물도"},
                                         Case{"알다", "알다"}, Case{"살던", "살던"}, Case{"멀지요", "멀지요"},
                                         Case{"멀지 않아요", "멀지 아나요"}));

// Tense Sino-Korean suffixes after a final in a longer word; not after a vowel.
INSTANTIATE_TEST_SUITE_P(SinoKoreanSuffixes, Rules,
                         testing::Values(Case{"가정법", "가정뻡"}, Case{"가능성", "가능썽"},
                                         Case{"전염병", "저념뼝"}, Case{"확인증", "화긴쯩"},
                                         Case{"영수증", "영수증"}, Case{"중요성", "중요성"}));

// 29항: ㄴ inserted before the second elements the grammar lists; not in one word (석유, 절약).
INSTANTIATE_TEST_SUITE_P(NInsertion, Rules,
                         testing::Values(Case{"솜이불", "솜니불"}, Case{"열여덟", "열려덜"},
                                         Case{"욕실용품", "욕씰룡품"}, Case{"밤윷", "밤뉻"},
                                         Case{"콩엿", "콩녇"}, Case{"눈요기", "눈뇨기"}, Case{"석유", "서규"},
                                         Case{"절약", "저략"}));

// 15항: a final before the vowel of a second element is its representative sound, then moves on.
INSTANTIATE_TEST_SUITE_P(LiaisonOfElements, Rules,
                         testing::Values(Case{"맛없다", "마덥따"}, Case{"값어치", "가버치"},
                                         Case{"겉옷", "거돋"}, Case{"속옷", "소곧"}, Case{"헛웃음", "허두슴"},
                                         Case{"웃음", "우슴"}));

// ㅢ after a written consonant is [ㅣ]; 의 keeps [의]. 져 쪄 쳐 are [저 쩌 처].
INSTANTIATE_TEST_SUITE_P(Vowels, Rules,
                         testing::Values(Case{"희망", "히망"}, Case{"무늬", "무니"}, Case{"띄어", "띠어"},
                                         Case{"의미", "의미"}, Case{"강의", "강의"}, Case{"협의", "혀븨"},
                                         Case{"우리의", "우리의"}, Case{"가져", "가저"}, Case{"다쳐", "다처"},
                                         Case{"쪄요", "쩌요"}, Case{"굳혀", "구처"}));

// Punctuation, the marks between alternatives and other scripts stop every rule and stay as they are.
INSTANTIATE_TEST_SUITE_P(Boundaries, Rules,
                         testing::Values(Case{"옷/안", "옫/안"}, Case{"밥;물", "밥;물"},
                                         Case{"꽃\\이", "꼳\\이"}, Case{"국!밥", "국!밥"},
                                         Case{"옷, 안", "옫, 안"}, Case{"먹！는", "먹！는"},
                                         Case{"你好 국물", "你好 궁물"}, Case{" 꽃  ", " 꼳  "}, Case{"", ""},
                                         Case{"\xFF국물\xC3", "\xFF궁물\xC3"}));

// Numbers, letters and % read out, then said by the rules like any word.
INSTANTIATE_TEST_SUITE_P(Numbers, Rules,
                         testing::Values(Case{"1인분", "이린분"}, Case{"100위안", "배귀안"},
                                         Case{"6시", "여섣씨"}, Case{"8개", "여덜개"}, Case{"3 명", "세 명"},
                                         Case{"10%", "십퍼센트"}, Case{"TV를", "TV를"},
                                         Case{"국 TV", "국 TV"}));

// What only the word decides, from a lexicon of the test's own.
class Lexical : public testing::TestWithParam<Case> {
protected:
    static const sorvanto::KoreanLexicon& lexicon()
    {
        static const sorvanto::KoreanLexicon fixture = sorvanto::KoreanLexicon::parse(R"(
솜|이불     n-insertion
색|연필     n-insertion
꽃|잎       n-insertion
물|약       n-insertion
영업|용     n-insertion
문|고리     tense
삼|고       tense
산|새       tense
냇|가       tense
의견|란     nn
입원|료     nn
발달|사     plain
겉|옷       liaison
헛|웃음     liaison
만날        adnominal
먹을        adnominal
할          adnominal
|되         plain
|들         plain
다          ending
고          ending
감          verb-stem
껴안        verb-stem
안          verb-stem
법          tense-suffix
)");
        return fixture;
    }
};

TEST_P(Lexical, SaidAsTheLexiconSays)
{
    const sorvanto::KoreanPronouncer pronouncer(lexicon());
    EXPECT_EQ(pronouncer.pronounce(GetParam().written), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(
    Words, Lexical,
    testing::Values(Case{"솜이불", "솜니불"}, Case{"색연필", "생년필"}, Case{"꽃잎", "꼰닙"},
                    Case{"물약", "물략"}, Case{"영업용", "영엄뇽"}, Case{"문고리", "문꼬리"},
                    Case{"삼고", "삼꼬"}, Case{"산새", "산쌔"}, Case{"냇가", "내까"},
                    Case{"의견란", "의견난"}, Case{"입원료", "이붠뇨"}, Case{"발달사", "발딸사"},
                    Case{"겉옷", "거돋"}, Case{"헛웃음", "허두슴"}, Case{"만날 사람", "만날싸람"},
                    Case{"만날 곳", "만날꼳"},
                    // ㄴ inserted across a space after the adnominal -(으)ㄹ, said as one phrase.
                    Case{"먹을 엿", "머글렫"}, Case{"할 일", "할릴"}, Case{"만날 여자", "만날려자"},
                    // A native word after a Sino-Korean one is not made tense by the ㄹ.
                    Case{"해결되다", "해결되다"}, Case{"물들다", "물들다"}, Case{"결정", "결쩡"},
                    // After a ㄴ ㅁ verb stem the ending is tense, but not the passive -기-.
                    Case{"감다", "감따"}, Case{"감고", "감꼬"}, Case{"껴안다", "껴안따"},
                    Case{"안기다", "안기다"}, Case{"감사", "감사"},
                    // A tense Sino-Korean suffix after a final, in a longer word.
                    Case{"가정법", "가정뻡"}, Case{"문법", "문법"}, Case{"방법론", "방범논"},
                    // An entry also serves the word inside a longer one and before its particles.
                    Case{"꽃잎이", "꼰니피"}, Case{"큰문고리", "큰문꼬리"},
                    // Without an entry: the rules and the word list alone (만들 is only a verb's
                    // adnominal form, 볼 also the noun "cheek").
                    Case{"솜이", "소미"}, Case{"만들 사람", "만들싸람"}, Case{"볼 사람", "볼 사람"},
                    Case{"신라", "실라"}));

TEST(PronunciationTrace, NamesTheRulesAndTheEntriesThatDecided)
{
    const auto lexicon = sorvanto::KoreanLexicon::parse("산|새 tense\n문|고리 tense\n");
    const sorvanto::KoreanPronouncer pronouncer(lexicon);
    sorvanto::PronunciationTrace trace;
    EXPECT_EQ(pronouncer.pronounce("산새 국물", &trace), "산쌔 궁물");
    EXPECT_TRUE(trace.fired(sorvanto::PronunciationRule::LexicalTensification));
    EXPECT_TRUE(trace.fired(sorvanto::PronunciationRule::Nasalisation));
    EXPECT_FALSE(trace.fired(sorvanto::PronunciationRule::Lateralisation));
    EXPECT_EQ(trace.lexiconEntries, std::vector<std::size_t>{0});
    // Each change names the table's row and the pair as written and as said after it.
    ASSERT_EQ(trace.steps.size(), 2u);
    EXPECT_EQ(trace.steps[0].article, "28항, lexicon: tense");
    EXPECT_EQ(trace.steps[0].written, "산새");
    EXPECT_EQ(trace.steps[0].said, "산쌔");
    EXPECT_EQ(trace.steps[1].article, "18항, 19항, 20항 다만");
    EXPECT_EQ(trace.steps[1].written, "국물");
    EXPECT_EQ(trace.steps[1].said, "궁물");
}

// Every class of rule a trace can name has a row in the table (digits are read before it).
TEST(RuleTable, HoldsEveryClassOfRule)
{
    std::set<sorvanto::PronunciationRule> classes;
    for (const sorvanto::KoreanRule& row : sorvanto::koreanRules()) {
        EXPECT_FALSE(row.article.empty());
        classes.insert(row.rule);
    }
    for (int i = 0; i < static_cast<int>(sorvanto::PronunciationRule::Count); ++i) {
        const auto rule = static_cast<sorvanto::PronunciationRule>(i);
        if (rule != sorvanto::PronunciationRule::SymbolReading) {
            EXPECT_TRUE(classes.count(rule)) << "class " << i << " has no row";
        }
    }
}

} // namespace
