# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE).
#
# The package's library dependencies come from dpkg-shlibdeps run on the one program. CPack's own
# CPACK_DEBIAN_PACKAGE_SHLIBDEPS would find the same, but it first runs `file` once per packaged file,
# which with the 1131 recordings takes minutes instead of seconds.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

include("${CPACK_SORVANTO_PROGRAM_FILE}") # sets _sorvanto_program: the built program
find_program(_sorvanto_shlibdeps dpkg-shlibdeps)
if(NOT _sorvanto_shlibdeps)
  message(FATAL_ERROR "dpkg-shlibdeps (Debian: dpkg-dev) is needed to name the package's library dependencies")
endif()

# dpkg-shlibdeps wants to run in a source package's folder.
set(_sorvanto_work "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/shlibdeps")
file(MAKE_DIRECTORY "${_sorvanto_work}/debian")
file(WRITE "${_sorvanto_work}/debian/control" "")
execute_process(COMMAND "${_sorvanto_shlibdeps}" -O "${_sorvanto_program}"
                WORKING_DIRECTORY "${_sorvanto_work}"
                OUTPUT_VARIABLE _sorvanto_substvars
                ERROR_VARIABLE _sorvanto_shlibdeps_messages
                RESULT_VARIABLE _sorvanto_result)
file(REMOVE_RECURSE "${_sorvanto_work}")
if(NOT _sorvanto_result EQUAL 0 OR NOT _sorvanto_substvars MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps failed on ${_sorvanto_program}:\n${_sorvanto_shlibdeps_messages}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${CMAKE_MATCH_1}")
