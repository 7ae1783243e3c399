# cmake -DTOPICS=data/topics.txt -DPHRASES=data/phrases.txt -DOUTPUT=TopicsText.cpp -P embed-topics.cmake
#
# Fails, naming the line, when a topic's row is not a row of the phrase list or does not stand below
# the topic before it; then writes the table's text into a C++ source (core/Topics.cpp reads it).

cmake_minimum_required(VERSION 3.25)

if(NOT TOPICS OR NOT PHRASES OR NOT OUTPUT)
  message(FATAL_ERROR "usage: cmake -DTOPICS=<table> -DPHRASES=<phrase list> -DOUTPUT=<C++ source> -P embed-topics.cmake")
endif()

# The rows of the list are its lines; counted by their line breaks, as an item may hold a ";".
file(READ "${PHRASES}" _phrases)
string(REGEX REPLACE "[^\n]" "" _breaks "${_phrases}")
string(LENGTH "${_breaks}" _rows)
if(NOT _phrases MATCHES "\n$")
  math(EXPR _rows "${_rows} + 1")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/../embed/embed-text.cmake")
sorvanto_read_lines("${TOPICS}" _lines)
set(_number 0)
set(_last 0)
foreach(_line IN LISTS _lines)
  math(EXPR _number "${_number} + 1")
  if(_line MATCHES "^#" OR _line STREQUAL "")
    continue()
  endif()
  if(NOT _line MATCHES "^([0-9]+)(\t[^\t]+)?$")
    message(FATAL_ERROR "${TOPICS}:${_number}: a topic is its first row, and a tab and its name where that row is no caption")
  endif()
  set(_row "${CMAKE_MATCH_1}")
  if(_row LESS 1 OR _row GREATER _rows)
    message(FATAL_ERROR "${TOPICS}:${_number}: row ${_row} is not in the phrase list (rows 1 to ${_rows})")
  endif()
  if(NOT _row GREATER _last)
    message(FATAL_ERROR "${TOPICS}:${_number}: row ${_row} does not stand below the topic before it (row ${_last})")
  endif()
  set(_last "${_row}")
endforeach()

sorvanto_write_embedded_text("${TOPICS}" "${OUTPUT}" "core/Topics.h" kTopicsText)
