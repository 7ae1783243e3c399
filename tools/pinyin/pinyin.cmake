# The pinyin readings of the phrase list's Chinese characters, for the search: make-pinyin-table
# converts them at build time from the Unicode Han database (Debian: unicode-data) into C++ source,
# limited to the characters of the phrase list. Never kept in the repository.
#
#   sorvanto_add_pinyin_table(<target>)  compiles the table into <target>

find_file(SORVANTO_UNIHAN_READINGS Unihan_Readings.txt.bz2 PATHS /usr/share/unicode NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH # read on the build machine, also when building for another
          DOC "The Unicode Han database's readings (Debian: unicode-data)")
if(NOT SORVANTO_UNIHAN_READINGS)
  message(FATAL_ERROR "The search's pinyin comes from /usr/share/unicode/Unihan_Readings.txt.bz2, which was not "
                      "found: install unicode-data (Debian), or set SORVANTO_UNIHAN_READINGS to that file")
endif()

set(_pinyin_tool "${CMAKE_CURRENT_LIST_DIR}/make-pinyin-table")
# The synonyms are found by their pinyin too.
set(_pinyin_texts "${SORVANTO_PHRASE_FILE}" "${PROJECT_SOURCE_DIR}/data/synonyms.txt")
set(_pinyin_table "${CMAKE_CURRENT_BINARY_DIR}/generated/core/PinyinTable.cpp")
add_custom_command(
  OUTPUT "${_pinyin_table}"
  COMMAND "${SORVANTO_PYTHON3}" "${_pinyin_tool}" --unihan "${SORVANTO_UNIHAN_READINGS}" --output "${_pinyin_table}"
          ${_pinyin_texts}
  DEPENDS "${_pinyin_tool}" "${SORVANTO_UNIHAN_READINGS}" ${_pinyin_texts}
  COMMENT "Reading the pinyin of the phrase list from ${SORVANTO_UNIHAN_READINGS}"
  VERBATIM)

function(sorvanto_add_pinyin_table target)
  target_sources(${target} PRIVATE "${_pinyin_table}")
endfunction()
