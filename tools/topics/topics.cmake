# The topic table (data/topics.txt) compiled into the program: at build time embed-topics.cmake checks
# that every topic begins at a row of the phrase list, each below the one before, and writes the
# table's text into a C++ source.
#
#   sorvanto_add_topics(<target>)  compiles the table's text into <target>

set(_topics_file "${PROJECT_SOURCE_DIR}/data/topics.txt")
set(_topics_script "${CMAKE_CURRENT_LIST_DIR}/embed-topics.cmake")
set(_topics_source "${CMAKE_CURRENT_BINARY_DIR}/generated/core/TopicsText.cpp")
add_custom_command(
  OUTPUT "${_topics_source}"
  COMMAND "${CMAKE_COMMAND}" "-DTOPICS=${_topics_file}" "-DPHRASES=${SORVANTO_PHRASE_FILE}" "-DOUTPUT=${_topics_source}"
          -P "${_topics_script}"
  DEPENDS "${_topics_file}" "${SORVANTO_PHRASE_FILE}" "${_topics_script}" "${PROJECT_SOURCE_DIR}/tools/embed/embed-text.cmake"
  COMMENT "Checking and compiling in the topic table ${_topics_file}"
  VERBATIM)

function(sorvanto_add_topics target)
  target_sources(${target} PRIVATE "${_topics_source}")
endfunction()
