/*
 * Pronounces a text with a temporary KoreanPronouncer that refers to the built-in lexicon.
 */
#include "core/KoreanPronunciation.h"

#include "core/KoreanLexicon.h"
#include "core/KoreanPronouncer.h"

namespace sorvanto {

std::string pronounceKorean(std::string_view korean)
{
    return KoreanPronouncer(KoreanLexicon::builtIn()).pronounce(korean);
}

} // namespace sorvanto
