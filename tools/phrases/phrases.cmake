# The phrase list (data/phrases.txt) compiled into the program: embed-phrases.cmake writes its bytes
# into a C++ source, so the program needs no data file at run time and src/core stays standard C++.
#
#   sorvanto_add_phrase_list(<target>)  compiles the list's text into <target>

set(_phrases_file "${SORVANTO_PHRASE_FILE}")
set(_phrases_script "${CMAKE_CURRENT_LIST_DIR}/embed-phrases.cmake")
set(_phrases_source "${CMAKE_CURRENT_BINARY_DIR}/generated/core/PhraseListText.cpp")
add_custom_command(
  OUTPUT "${_phrases_source}"
  COMMAND "${CMAKE_COMMAND}" "-DPHRASES=${_phrases_file}" "-DOUTPUT=${_phrases_source}" -P "${_phrases_script}"
  DEPENDS "${_phrases_file}" "${_phrases_script}" "${PROJECT_SOURCE_DIR}/tools/embed/embed-text.cmake"
  COMMENT "Compiling in the phrase list ${_phrases_file}"
  VERBATIM)

function(sorvanto_add_phrase_list target)
  target_sources(${target} PRIVATE "${_phrases_source}")
endfunction()
