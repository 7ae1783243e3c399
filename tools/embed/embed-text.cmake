# Included by the -P scripts that compile a data file into the program (tools/phrases, tools/lexicon).
#
#   sorvanto_write_embedded_text(<input> <output> <header> <symbol>)
#
# Writes <output>, a C++ source defining `const char <symbol>[]` with <input>'s bytes as they are and
# `const std::size_t <symbol>Size`, both declared in <header> inside namespace sorvanto. The file is
# written beside and then renamed, so an interrupted build never leaves half a source.
#
#   sorvanto_read_lines(<input> <variable>)
#
# Sets <variable> to <input>'s lines as a CMake list, for a script that checks them one by one and
# names a bad one by its number. A ; would split a line and brackets would hold a split back, so they
# are read as "," "<" ">"; none has a meaning in the data files checked this way.

function(sorvanto_read_lines input variable)
  file(READ "${input}" _text)
  string(REPLACE ";" "," _text "${_text}")
  string(REPLACE "[" "<" _text "${_text}")
  string(REPLACE "]" ">" _text "${_text}")
  string(REPLACE "\r" "" _text "${_text}")
  string(REPLACE "\n" ";" _lines "${_text}")
  set(${variable} "${_lines}" PARENT_SCOPE)
endfunction()

function(sorvanto_write_embedded_text input output header symbol)
  # The bytes as \x escapes, forty to a line of source.
  file(READ "${input}" _hex HEX)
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
  get_filename_component(_script "${CMAKE_SCRIPT_MODE_FILE}" NAME)
  file(WRITE "${output}.tmp" "// Made at build time from ${input} by ${_script}; do not edit.
#include \"${header}\"

namespace sorvanto {

const char ${symbol}[] =
${_body};
const std::size_t ${symbol}Size = sizeof(${symbol}) - 1;

} // namespace sorvanto
")
  file(RENAME "${output}.tmp" "${output}")
endfunction()
