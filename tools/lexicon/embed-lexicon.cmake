# cmake -DLEXICON=data/korean-lexicon.txt -DOUTPUT=KoreanLexiconText.cpp -DSYMBOL=kKoreanLexiconText
#       -P embed-lexicon.cmake
#
# Serves data/korean-grammar.txt too, which has the same format (-DSYMBOL=kKoreanGrammarText).
#
# Fails, naming the line, when a line is neither a comment nor "word kind"; the program reads the
# entries themselves (core/KoreanLexicon.cpp), and the tests check each of them there.

cmake_minimum_required(VERSION 3.25)

if(NOT LEXICON OR NOT OUTPUT OR NOT SYMBOL)
  message(FATAL_ERROR "usage: cmake -DLEXICON=<lexicon> -DOUTPUT=<C++ source> -DSYMBOL=<name> -P embed-lexicon.cmake")
endif()

set(_kinds n-insertion tense nn plain liaison noun adnominal bound-noun particle ending
           adnominal-ending lg-noun lb-said-b not-a-stem verb-stem ending-needs-stem
           ending-if-negated negation tense-suffix takes-final)
include("${CMAKE_CURRENT_LIST_DIR}/../embed/embed-text.cmake")
sorvanto_read_lines("${LEXICON}" _lines)
set(_number 0)
foreach(_line IN LISTS _lines)
  math(EXPR _number "${_number} + 1")
  string(REGEX REPLACE "#.*$" "" _entry "${_line}")
  string(REGEX MATCHALL "[^ \t]+" _fields "${_entry}")
  list(LENGTH _fields _count)
  if(_count EQUAL 0)
    continue()
  endif()
  if(NOT _count EQUAL 2)
    message(FATAL_ERROR "${LEXICON}:${_number}: an entry is a word and its kind, separated by spaces")
  endif()
  list(GET _fields 1 _kind)
  if(NOT _kind IN_LIST _kinds)
    list(JOIN _kinds ", " _known)
    message(FATAL_ERROR "${LEXICON}:${_number}: unknown kind \"${_kind}\" (one of: ${_known})")
  endif()
endforeach()

sorvanto_write_embedded_text("${LEXICON}" "${OUTPUT}" "core/KoreanLexicon.h" ${SYMBOL})
