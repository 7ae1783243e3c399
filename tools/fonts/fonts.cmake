# The window's own font: Noto Sans CJK SC Regular cut down to the characters the program can show
# (make-subset), renamed SORVANTO_FONT_FAMILY and embedded in the program as a Qt resource. Every
# build whose texts changed cuts it again; it is never kept in the repository.
#
#   sorvanto_add_window_font(<target>)  embeds it in <target> as :/fonts/${SORVANTO_FONT_FILE}
#
# The source face is found with fontconfig (Debian: fonts-noto-cjk) or at Debian's path; set
# SORVANTO_FONT_SOURCE (and SORVANTO_FONT_SOURCE_INDEX for a face in a collection) to use another.
# The window uses no bold text, so only the Regular face is cut.

# Known to the whole build, so tests can read the font and name its family.
set(SORVANTO_FONT_FAMILY "Sorvanto Sans" CACHE INTERNAL "Family name of the window's font")
set(SORVANTO_FONT_FILE "SorvantoSans-Regular.otf" CACHE INTERNAL "File name of the window's font")
set(SORVANTO_FONT_SOURCE "" CACHE FILEPATH "Font the window's font is cut from (empty: find Noto Sans CJK SC Regular)")
set(SORVANTO_FONT_SOURCE_INDEX "0" CACHE STRING "Number of the face in SORVANTO_FONT_SOURCE when it is a collection")
# Text from outside the program (a folder name in an error box's path, a query typed into the find bar)
# may hold Chinese characters none of the program's texts has. A second face, SORVANTO_FONT_COMMON_FAMILY,
# holds the 3,755 common Chinese characters (GB 2312 level 1); the program loads it the first time such a
# text needs it, so start-up pays nothing for it.
option(SORVANTO_FONT_COMMON_CHINESE "Embed the common Chinese characters (GB 2312 level 1) as a second face" ON)
set(SORVANTO_FONT_COMMON_FAMILY "Sorvanto Sans Common" CACHE INTERNAL "Family name of the common Chinese face")
set(SORVANTO_FONT_COMMON_FILE "SorvantoSansCommon-Regular.otf" CACHE INTERNAL "File name of the common Chinese face")

# Every text the window can show; the translations are picked up as they are added.
file(GLOB _font_translations CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/data/translations/*.ts")
set(SORVANTO_FONT_TEXTS
  "${SORVANTO_PHRASE_FILE}"
  "${PROJECT_SOURCE_DIR}/data/Unit1.ui"
  "${PROJECT_SOURCE_DIR}/data/FindBar.ui"
  "${PROJECT_SOURCE_DIR}/data/LargeDisplay.ui"
  "${PROJECT_SOURCE_DIR}/data/skin.qss"
  ${_font_translations})

set(_font_missing_hint "install fonts-noto-cjk (Debian), or set SORVANTO_FONT_SOURCE to a Noto Sans CJK SC Regular file")
if(SORVANTO_FONT_SOURCE)
  set(_font_source "${SORVANTO_FONT_SOURCE}")
  set(_font_index "${SORVANTO_FONT_SOURCE_INDEX}")
else()
  # fc-match always answers with some font, so the family it found is checked.
  set(_font_source "")
  find_program(SORVANTO_FC_MATCH fc-match)
  if(SORVANTO_FC_MATCH)
    execute_process(COMMAND "${SORVANTO_FC_MATCH}" -f "%{family}|%{file}|%{index}" "Noto Sans CJK SC:style=Regular"
                    OUTPUT_VARIABLE _font_match ERROR_QUIET RESULT_VARIABLE _font_match_result)
    if(_font_match_result EQUAL 0 AND _font_match MATCHES "^([^|]*)\\|([^|]+)\\|([0-9]+)$")
      set(_font_found_file "${CMAKE_MATCH_2}")
      set(_font_found_index "${CMAKE_MATCH_3}")
      string(REPLACE "," ";" _font_found_families "${CMAKE_MATCH_1}")
      if("Noto Sans CJK SC" IN_LIST _font_found_families)
        set(_font_source "${_font_found_file}")
        set(_font_index "${_font_found_index}")
      endif()
    endif()
  endif()
  if(NOT _font_source AND EXISTS "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")
    set(_font_source "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")
    set(_font_index 2) # the collection's Simplified Chinese face
  endif()
  if(NOT _font_source)
    message(FATAL_ERROR "The window's font is cut from Noto Sans CJK SC Regular, which was not found: ${_font_missing_hint}")
  endif()
endif()
if(NOT EXISTS "${_font_source}")
  message(FATAL_ERROR "The window's font is cut from ${_font_source}, which does not exist: ${_font_missing_hint}")
endif()
# A source font that goes away makes the next build configure again and stop with the message above.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_font_source}")
set(SORVANTO_FONT_SOURCE_USED "${_font_source}" CACHE INTERNAL "The face the window's font is cut from")
set(SORVANTO_FONT_SOURCE_USED_INDEX "${_font_index}" CACHE INTERNAL "Its number in its collection")

execute_process(COMMAND "${SORVANTO_PYTHON3}" -c "import fontTools.subset"
                RESULT_VARIABLE _font_tools_result OUTPUT_QUIET ERROR_QUIET)
if(NOT _font_tools_result EQUAL 0)
  message(FATAL_ERROR "The window's font is cut with fontTools, which ${SORVANTO_PYTHON3} cannot import: "
                      "install python3-fonttools (Debian)")
endif()

set(SORVANTO_FONT_SUBSET "${CMAKE_CURRENT_BINARY_DIR}/fonts/${SORVANTO_FONT_FILE}" CACHE INTERNAL "The window's font")
set(SORVANTO_FONT_TOOL "${CMAKE_CURRENT_LIST_DIR}/make-subset" CACHE INTERNAL "The subsetter")
add_custom_command(
  OUTPUT "${SORVANTO_FONT_SUBSET}"
  COMMAND "${SORVANTO_PYTHON3}" "${SORVANTO_FONT_TOOL}" --source "${_font_source}" --index "${_font_index}"
          --family "${SORVANTO_FONT_FAMILY}" --output "${SORVANTO_FONT_SUBSET}" ${SORVANTO_FONT_TEXTS}
  DEPENDS "${SORVANTO_FONT_TOOL}" "${_font_source}" ${SORVANTO_FONT_TEXTS}
  COMMENT "Cutting the window's font from ${_font_source}"
  VERBATIM)

set(_font_files "${SORVANTO_FONT_SUBSET}")
if(SORVANTO_FONT_COMMON_CHINESE)
  set(SORVANTO_FONT_COMMON "${CMAKE_CURRENT_BINARY_DIR}/fonts/${SORVANTO_FONT_COMMON_FILE}")
  add_custom_command(
    OUTPUT "${SORVANTO_FONT_COMMON}"
    COMMAND "${SORVANTO_PYTHON3}" "${SORVANTO_FONT_TOOL}" --source "${_font_source}" --index "${_font_index}"
            --family "${SORVANTO_FONT_COMMON_FAMILY}" --common-chinese --output "${SORVANTO_FONT_COMMON}" /dev/null
    DEPENDS "${SORVANTO_FONT_TOOL}" "${_font_source}"
    COMMENT "Cutting the common Chinese characters from ${_font_source}"
    VERBATIM)
  list(APPEND _font_files "${SORVANTO_FONT_COMMON}")
endif()

get_filename_component(_font_folder "${SORVANTO_FONT_SUBSET}" DIRECTORY)
function(sorvanto_add_window_font target)
  # Stored uncompressed, so the program hands Qt the bytes where they lie instead of a copy.
  qt_add_resources(${target} sorvanto_window_font
    PREFIX /fonts
    BASE "${_font_folder}"
    FILES ${_font_files}
    OPTIONS -no-compress)
endfunction()
