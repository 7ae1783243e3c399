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

# The kinds are declared once, for the program too, in src/core/KoreanLexiconKinds.h: X(Kind, "name").
set(_kinds_header "${CMAKE_CURRENT_LIST_DIR}/../../src/core/KoreanLexiconKinds.h")
file(STRINGS "${_kinds_header}" _kind_lines REGEX "^ *X\\([A-Za-z]+, \"[a-z-]+\"\\)")
set(_kinds "")
foreach(_kind_line IN LISTS _kind_lines)
  string(REGEX REPLACE "^ *X\\([A-Za-z]+, \"([a-z-]+)\"\\).*$" "\\1" _kind "${_kind_line}")
  list(APPEND _kinds "${_kind}")
endforeach()
if(NOT _kinds)
  message(FATAL_ERROR "${_kinds_header}: no kinds found")
endif()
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
