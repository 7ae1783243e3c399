# cmake -DPHRASES=data/phrases.txt -DOUTPUT=PhraseListText.cpp -P embed-phrases.cmake
#
# Writes the phrase list's bytes into a C++ source as they are: the program reads the items from there
# (core/PhraseBook.cpp), with no file to open and nothing that can fail at start-up.

cmake_minimum_required(VERSION 3.25)

if(NOT PHRASES OR NOT OUTPUT)
  message(FATAL_ERROR "usage: cmake -DPHRASES=<phrase list> -DOUTPUT=<C++ source> -P embed-phrases.cmake")
endif()

# The bytes as \x escapes, forty to a line of source.
file(READ "${PHRASES}" _hex HEX)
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

file(WRITE "${OUTPUT}.tmp" "// Made at build time from ${PHRASES} by embed-phrases.cmake; do not edit.
#include \"core/PhraseBook.h\"

namespace sorvanto {

const char kPhraseListText[] =
${_body};
const std::size_t kPhraseListTextSize = sizeof(kPhraseListText) - 1;

} // namespace sorvanto
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
