# cmake -DPHRASES=data/phrases.txt -DOUTPUT=PhraseListText.cpp -P embed-phrases.cmake
#
# Writes the phrase list's bytes into a C++ source as they are: the program reads the items from there
# (core/PhraseBook.cpp), with no file to open and nothing that can fail at start-up.

cmake_minimum_required(VERSION 3.25)

if(NOT PHRASES OR NOT OUTPUT)
  message(FATAL_ERROR "usage: cmake -DPHRASES=<phrase list> -DOUTPUT=<C++ source> -P embed-phrases.cmake")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/../embed/embed-text.cmake")
sorvanto_write_embedded_text("${PHRASES}" "${OUTPUT}" "core/PhraseBook.h" kPhraseListText)
