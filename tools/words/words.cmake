# The word structure the Korean pronunciation rules ask about (src/core/KoreanWords): reduce-word-list
# takes it at build time from Debian's hunspell-ko word list and the Korean readings of the Unicode
# Han database (unicode-data, found by tools/pinyin/pinyin.cmake) and the Han word list of
# libhangul-data, and writes only the small tables
# the rules consult into C++ source. Never kept in the repository.
#
#   sorvanto_add_korean_words(<target>)  compiles the tables into <target>

find_file(SORVANTO_HUNSPELL_KO_DIC ko.dic PATHS /usr/share/hunspell NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          DOC "The Korean hunspell dictionary's word list (Debian: hunspell-ko)")
find_file(SORVANTO_HUNSPELL_KO_AFF ko.aff PATHS /usr/share/hunspell NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          DOC "The Korean hunspell dictionary's affix file (Debian: hunspell-ko)")
if(NOT SORVANTO_HUNSPELL_KO_DIC OR NOT SORVANTO_HUNSPELL_KO_AFF)
  message(FATAL_ERROR "The Korean pronunciation's word structure comes from /usr/share/hunspell/ko.dic and ko.aff, "
                      "which were not found: install hunspell-ko (Debian), or set SORVANTO_HUNSPELL_KO_DIC and "
                      "SORVANTO_HUNSPELL_KO_AFF to those files")
endif()

find_file(SORVANTO_HANJA_WORDS hanja.txt PATHS /usr/share/libhangul/hanja NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          DOC "The Korean words with their Han characters (Debian: libhangul-data)")
if(NOT SORVANTO_HANJA_WORDS)
  message(FATAL_ERROR "The Korean pronunciation's word structure also comes from /usr/share/libhangul/hanja/hanja.txt, "
                      "which was not found: install libhangul-data (Debian), or set SORVANTO_HANJA_WORDS to that file")
endif()

set(_words_tool "${CMAKE_CURRENT_LIST_DIR}/reduce-word-list")
set(_words_tables "${CMAKE_CURRENT_BINARY_DIR}/generated/core/KoreanWordTables.cpp")
add_custom_command(
  OUTPUT "${_words_tables}"
  COMMAND "${SORVANTO_PYTHON3}" "${_words_tool}" --dic "${SORVANTO_HUNSPELL_KO_DIC}" --aff "${SORVANTO_HUNSPELL_KO_AFF}"
          --unihan "${SORVANTO_UNIHAN_READINGS}" --hanja "${SORVANTO_HANJA_WORDS}" --output "${_words_tables}"
  DEPENDS "${_words_tool}" "${SORVANTO_HUNSPELL_KO_DIC}" "${SORVANTO_HUNSPELL_KO_AFF}" "${SORVANTO_UNIHAN_READINGS}"
          "${SORVANTO_HANJA_WORDS}"
  COMMENT "Reducing the Korean word list ${SORVANTO_HUNSPELL_KO_DIC} to the pronunciation's tables"
  VERBATIM)

function(sorvanto_add_korean_words target)
  target_sources(${target} PRIVATE "${_words_tables}")
endfunction()
