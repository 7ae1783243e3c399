# The layout of the C++ sources is .clang-format's, applied by clang-format 14 (Debian: clang-format-14,
# which scripts/setup.sh installs): another major version lays out the same file differently.
#   format        rewrites every C++ source in place
#   format-check  fails, naming the file and line, where a source differs from that layout
# scripts/test.sh runs format-check.

set(SORVANTO_CLANG_FORMAT_VERSION 14)
find_program(SORVANTO_CLANG_FORMAT NAMES clang-format-${SORVANTO_CLANG_FORMAT_VERSION} clang-format
             DOC "clang-format ${SORVANTO_CLANG_FORMAT_VERSION}, which lays out the C++ sources")

file(GLOB_RECURSE SORVANTO_FORMATTED_SOURCES CONFIGURE_DEPENDS
     LIST_DIRECTORIES false
     "${PROJECT_SOURCE_DIR}/src/*.cpp" "${PROJECT_SOURCE_DIR}/src/*.h"
     "${PROJECT_SOURCE_DIR}/tests/*.cpp" "${PROJECT_SOURCE_DIR}/tests/*.h"
     "${PROJECT_SOURCE_DIR}/bench/*.cpp" "${PROJECT_SOURCE_DIR}/bench/*.h"
     "${PROJECT_SOURCE_DIR}/tools/*.cpp" "${PROJECT_SOURCE_DIR}/tools/*.h")
list(SORT SORVANTO_FORMATTED_SOURCES)

set(_format_problem "")
set(_format_install "install clang-format-${SORVANTO_CLANG_FORMAT_VERSION} (Debian) or set SORVANTO_CLANG_FORMAT to it")
if(NOT SORVANTO_CLANG_FORMAT)
  set(_format_problem "clang-format ${SORVANTO_CLANG_FORMAT_VERSION} was not found: ${_format_install}")
else()
  execute_process(COMMAND "${SORVANTO_CLANG_FORMAT}" --version OUTPUT_VARIABLE _format_version ERROR_QUIET
                  RESULT_VARIABLE _format_result)
  string(REGEX REPLACE "\n.*" "" _format_version "${_format_version}") # its first line
  if(NOT _format_result EQUAL 0)
    set(_format_problem "${SORVANTO_CLANG_FORMAT} does not run: ${_format_install}")
  elseif(NOT _format_version MATCHES "clang-format version ${SORVANTO_CLANG_FORMAT_VERSION}\\.")
    set(_format_problem "${SORVANTO_CLANG_FORMAT} is '${_format_version}', not version ${SORVANTO_CLANG_FORMAT_VERSION}: ${_format_install}")
  endif()
endif()

if(_format_problem)
  # Building the program needs no clang-format; only these two targets do, and they say so.
  foreach(_target format format-check)
    add_custom_target(${_target} COMMAND ${CMAKE_COMMAND} -E echo "${_format_problem}"
                                 COMMAND ${CMAKE_COMMAND} -E false VERBATIM)
  endforeach()
else()
  add_custom_target(format COMMAND "${SORVANTO_CLANG_FORMAT}" -i ${SORVANTO_FORMATTED_SOURCES}
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" COMMENT "Formatting the C++ sources" VERBATIM)
  add_custom_target(format-check
                    COMMAND "${SORVANTO_CLANG_FORMAT}" --dry-run -Werror ${SORVANTO_FORMATTED_SOURCES}
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" COMMENT "Checking the layout of the C++ sources"
                    VERBATIM)
endif()
