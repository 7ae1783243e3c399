# Builds the portable core (src/core) for 64-bit Windows with MinGW-w64's g++, with the project's
# warnings as errors, into a DLL, so every symbol it uses must resolve against MinGW's C++ runtime.
# The core is standard C++ and needs no Qt: a POSIX call or a GNU extension shows up here.
#   cmake -DSETTINGS=<file> -P build_core_for_windows.cmake
# SETTINGS sets COMPILER, FLAGS, SOURCE_DIR, SOURCES (relative to SOURCE_DIR, or absolute for generated
# ones), INCLUDES and WORK_DIR.
include("${SETTINGS}")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(include_flags)
foreach(folder IN LISTS INCLUDES)
  list(APPEND include_flags "-I${folder}")
endforeach()

set(objects)
foreach(source IN LISTS SOURCES)
  if(NOT source MATCHES "\\.cpp$")
    continue()
  endif()
  get_filename_component(name "${source}" NAME_WE)
  set(object "${WORK_DIR}/${name}.obj")
  set(path "${source}")
  if(NOT IS_ABSOLUTE "${path}")
    set(path "${SOURCE_DIR}/${source}")
  endif()
  execute_process(COMMAND "${COMPILER}" -std=c++20 ${FLAGS} -Werror ${include_flags}
                          -c "${path}" -o "${object}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${source} does not compile for Windows:\n${output}")
  endif()
  list(APPEND objects "${object}")
endforeach()
list(LENGTH objects count)
if(count EQUAL 0)
  message(FATAL_ERROR "no sources of the core were given")
endif()

execute_process(COMMAND "${COMPILER}" -shared -o "${WORK_DIR}/sorvanto_core.dll" ${objects}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the core does not link for Windows:\n${output}")
endif()
file(READ "${WORK_DIR}/sorvanto_core.dll" header LIMIT 2 HEX)
if(NOT header STREQUAL "4d5a")
  message(FATAL_ERROR "${WORK_DIR}/sorvanto_core.dll is not a Windows program file")
endif()
message(STATUS "${count} sources of the core built for Windows: ${WORK_DIR}/sorvanto_core.dll")
