#pragma once

#include "core/KoreanPronouncer.h"
#include "core/KoreanSyllablePair.h"

#include <span>
#include <string_view>

namespace sorvanto {

// What a rule did to a pair of syllables: whether it changed anything (the pronouncer then records
// the rule's class in the trace), and whether the pair is settled, so that no later rule looks at it.
struct RuleResult {
    bool changed = false;
    bool settled = false;
};

// One rule of the standard pronunciation (표준 발음법): the article it follows, its class, whether it
// may settle a pair (end it, so that no later row looks at it), and the function that applies it to a
// pair of neighbouring syllables.
struct KoreanRule {
    std::string_view article;
    PronunciationRule rule;
    bool maySettle;
    RuleResult (*apply)(SyllablePair&);
};

// Every rule, in the order it applies to each pair of syllables, from the first pair of a stretch
// to the last. The table itself is in KoreanRules.cpp, where it reads as a list.
std::span<const KoreanRule> koreanRules();

} // namespace sorvanto
