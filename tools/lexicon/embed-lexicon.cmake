# cmake -DLEXICON=data/korean-lexicon.txt -DOUTPUT=KoreanLexiconText.cpp -P embed-lexicon.cmake
#
# Fails, naming the line, when a line is neither a comment nor "word kind"; the program reads the
# entries themselves (core/KoreanLexicon.cpp), and the tests check each of them there.

cmake_minimum_required(VERSION 3.25)

if(NOT LEXICON OR NOT OUTPUT)
  message(FATAL_ERROR "usage: cmake -DLEXICON=<lexicon> -DOUTPUT=<C++ source> -P embed-lexicon.cmake")
endif()

set(_kinds n-insertion tense nn plain liaison adnominal)
file(READ "${LEXICON}" _text)
# A ; would split the text as a CMake list, and brackets would hold a split back; neither has a
# meaning in an entry.
string(REPLACE ";" "," _text "${_text}")
string(REPLACE "[" "<" _text "${_text}")
string(REPLACE "]" ">" _text "${_text}")
string(REPLACE "\r" "" _text "${_text}")
string(REPLACE "\n" ";" _lines "${_text}")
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

# The bytes as \x escapes, forty to a line of source.
file(READ "${LEXICON}" _hex HEX)
string(LENGTH "${_hex}" _length)
set(_body "")
set(_at 0)
while(_at LESS _length)
  string(SUBSTRING "${_hex}" ${_at} 80 _chunk)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" _chunk "${_chunk}")
  string(APPEND _body "    \"${_chunk}\"\n")
  math(EXPR _at "${_at} + 80")
endwhile()
if(_body STREQUAL "")
  set(_body "    \"\"\n")
endif()

file(WRITE "${OUTPUT}.tmp" "// Made at build time from ${LEXICON} by embed-lexicon.cmake; do not edit.
#include \"core/KoreanLexicon.h\"

namespace sorvanto {

const char kKoreanLexiconText[] =
${_body};
const std::size_t kKoreanLexiconTextSize = sizeof(kKoreanLexiconText) - 1;

} // namespace sorvanto
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
