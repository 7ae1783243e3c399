# The Chinese the search understands beyond the list's own words, compiled into the program so it
# needs no library or data file at run time (Windows included): the synonym groups of
# data/synonyms.txt, checked at build time, and the traditional forms of the characters the list and
# the synonyms use, read from OpenCC's tables (Debian: opencc). make-chinese-tables does both.
#
#   sorvanto_add_chinese_tables(<target>)  compiles them into <target>

find_program(SORVANTO_OPENCC_DICT opencc_dict NO_CMAKE_FIND_ROOT_PATH DOC "OpenCC's dictionary tool (Debian: opencc)")
find_file(SORVANTO_OPENCC_CHARACTERS TSCharacters.ocd2 PATHS /usr/share/opencc NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          DOC "OpenCC's traditional-to-simplified characters (Debian: libopencc1.1, with opencc)")
if(NOT SORVANTO_OPENCC_DICT OR NOT SORVANTO_OPENCC_CHARACTERS)
  message(FATAL_ERROR "The search's traditional characters come from OpenCC's opencc_dict and "
                      "/usr/share/opencc/TSCharacters.ocd2, not found: install opencc (Debian)")
endif()

set(SORVANTO_SYNONYM_FILE "${PROJECT_SOURCE_DIR}/data/synonyms.txt")
set(_chinese_tool "${CMAKE_CURRENT_LIST_DIR}/make-chinese-tables")
set(_chinese_tables "${CMAKE_CURRENT_BINARY_DIR}/generated/core/ChineseTables.cpp")
add_custom_command(
  OUTPUT "${_chinese_tables}"
  COMMAND "${SORVANTO_PYTHON3}" "${_chinese_tool}" --opencc-dict "${SORVANTO_OPENCC_DICT}" --characters
          "${SORVANTO_OPENCC_CHARACTERS}" --phrases "${SORVANTO_PHRASE_FILE}" --synonyms "${SORVANTO_SYNONYM_FILE}"
          --output "${_chinese_tables}"
  DEPENDS "${_chinese_tool}" "${SORVANTO_OPENCC_CHARACTERS}" "${SORVANTO_PHRASE_FILE}" "${SORVANTO_SYNONYM_FILE}"
  COMMENT "Checking the synonyms and reading the traditional characters from ${SORVANTO_OPENCC_CHARACTERS}"
  VERBATIM)

function(sorvanto_add_chinese_tables target)
  target_sources(${target} PRIVATE "${_chinese_tables}")
endfunction()
