# The Korean pronunciation lexicon (data/korean-lexicon.txt) compiled into the program: at build time
# embed-lexicon.cmake checks each entry's form and writes the file's text into a C++ source, so the
# program needs no data file at run time and src/core stays standard C++.
#
#   sorvanto_add_korean_lexicon(<target>)  compiles the lexicon's text into <target>

set(_lexicon_file "${PROJECT_SOURCE_DIR}/data/korean-lexicon.txt")
set(_lexicon_script "${CMAKE_CURRENT_LIST_DIR}/embed-lexicon.cmake")
set(_lexicon_source "${CMAKE_CURRENT_BINARY_DIR}/generated/core/KoreanLexiconText.cpp")
add_custom_command(
  OUTPUT "${_lexicon_source}"
  COMMAND "${CMAKE_COMMAND}" "-DLEXICON=${_lexicon_file}" "-DOUTPUT=${_lexicon_source}" -P "${_lexicon_script}"
  DEPENDS "${_lexicon_file}" "${_lexicon_script}" "${PROJECT_SOURCE_DIR}/tools/embed/embed-text.cmake"
  COMMENT "Compiling in the Korean pronunciation lexicon ${_lexicon_file}"
  VERBATIM)

function(sorvanto_add_korean_lexicon target)
  target_sources(${target} PRIVATE "${_lexicon_source}")
endfunction()
