/*
 * Runs a table of preference lists through chooseLanguage and compares the one language that comes
 * back. A LanguageCase pairs the list with the expected answer, and the single parameterized test
 * sees one case at a time.
 */
#include "core/Language.h"

#include <gtest/gtest.h>

using sorvanto::chooseLanguage;
using sorvanto::Language;

struct LanguageCase {
    std::vector<std::string> uiLanguages; // as Qt lists them for LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    Language expected;
};

class ChooseLanguage : public testing::TestWithParam<LanguageCase> {};

// The order of the list decides: "en" ahead of "zh-CN" gives English, while "ko" ahead of "zh-CN"
// gives Simplified Chinese, since Korean is passed over. An empty list ends in English.
TEST_P(ChooseLanguage, FirstLanguageTheProgramHasWins)
{
    EXPECT_EQ(chooseLanguage(GetParam().uiLanguages), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Preferences, ChooseLanguage,
    testing::Values(
        LanguageCase{{"zh-CN", "zh-Hans-CN", "zh"}, Language::SimplifiedChinese}, // LANG=zh_CN.UTF-8
        LanguageCase{{"zh-TW", "zh-Hant-TW"}, Language::SimplifiedChinese},       // every Chinese
        LanguageCase{{"zh-SG", "zh-Hans-SG"}, Language::SimplifiedChinese},
        LanguageCase{{"ZH_hk.Big5"}, Language::SimplifiedChinese},
        LanguageCase{{"zh"}, Language::SimplifiedChinese},
        LanguageCase{{"C"}, Language::English}, // LANG=C, LANG=POSIX or nothing set
        LanguageCase{{"POSIX"}, Language::English},
        LanguageCase{{"en", "en-Latn-US", "en-US", "zh-CN"}, Language::English}, // LANGUAGE=en:zh_CN
        LanguageCase{{"ko", "ko-Kore-KR", "ko-KR", "zh-CN"}, Language::SimplifiedChinese},
        LanguageCase{{"de-DE", "de-Latn-DE", "de"}, Language::English},
        LanguageCase{{"zhuang"}, Language::English}, // not "zh" followed by a subtag
        LanguageCase{{}, Language::English}));
