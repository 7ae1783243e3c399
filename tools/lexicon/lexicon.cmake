# The Korean pronunciation data compiled into the program: the word lexicon (data/korean-lexicon.txt)
# and the grammar lists (data/korean-grammar.txt). At build time embed-lexicon.cmake checks each
# entry's form and writes the file's text into a C++ source, so the program needs no data file at run
# time and src/core stays standard C++.
#
#   sorvanto_add_korean_lexicon(<target>)  compiles both texts into <target>

set(_lexicon_script "${CMAKE_CURRENT_LIST_DIR}/embed-lexicon.cmake")
set(_lexicon_sources "")
foreach(_pair IN ITEMS "korean-lexicon.txt=KoreanLexiconText" "korean-grammar.txt=KoreanGrammarText")
  string(REPLACE "=" ";" _pair "${_pair}")
  list(GET _pair 0 _name)
  list(GET _pair 1 _stem)
  set(_file "${PROJECT_SOURCE_DIR}/data/${_name}")
  set(_source "${CMAKE_CURRENT_BINARY_DIR}/generated/core/${_stem}.cpp")
  add_custom_command(
    OUTPUT "${_source}"
    COMMAND "${CMAKE_COMMAND}" "-DLEXICON=${_file}" "-DOUTPUT=${_source}" "-DSYMBOL=k${_stem}" -P
            "${_lexicon_script}"
    DEPENDS "${_file}" "${_lexicon_script}" "${PROJECT_SOURCE_DIR}/tools/embed/embed-text.cmake"
            "${PROJECT_SOURCE_DIR}/src/core/KoreanLexiconKinds.h"
    COMMENT "Compiling in the Korean pronunciation data ${_file}"
    VERBATIM)
  list(APPEND _lexicon_sources "${_source}")
endforeach()

function(sorvanto_add_korean_lexicon target)
  target_sources(${target} PRIVATE ${_lexicon_sources})
endfunction()
