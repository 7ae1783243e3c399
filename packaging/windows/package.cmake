# Packs the installed Windows program (target windows_packages): installs the build, stripped, into
# STAGE/APPDIR, zips that folder into ZIP and compiles Sorvanto.nsi into INSTALLER.
# The uninstaller deletes the files it installed by name, from a list written here, so a recording a
# user dropped into Sound\ stays, and nothing of the system's is ever removed by a wildcard.
foreach(variable BUILD_DIR STAGE APPDIR VERSION VERSION4 COMPANY COPYRIGHT RUNNING_MUTEX ZIP INSTALLER MAKENSIS NSI ICON)
  if(NOT ${variable})
    message(FATAL_ERROR "package.cmake needs ${variable}")
  endif()
endforeach()

file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGE}" --strip
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(folder "${STAGE}/${APPDIR}")
if(NOT EXISTS "${folder}/Sorvanto.exe" OR NOT EXISTS "${folder}/Sound/1.mp3")
  message(FATAL_ERROR "${folder} lacks Sorvanto.exe or its voices")
endif()

get_filename_component(name "${folder}" NAME)
file(REMOVE "${ZIP}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip -- "${name}"
                WORKING_DIRECTORY "${folder}/.." COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE installed RELATIVE "${folder}" "${folder}/*")
list(SORT installed)
set(deletes "")
foreach(file IN LISTS installed)
  string(REPLACE "/" "\\" file "${file}")
  string(APPEND deletes "  Delete \"$INSTDIR\\${file}\"\n")
endforeach()
file(WRITE "${STAGE}/uninstall-files.nsh" "${deletes}")

execute_process(COMMAND "${MAKENSIS}" -V2 -INPUTCHARSET UTF8 "-DVERSION=${VERSION}" "-DVERSION4=${VERSION4}"
                        "-DCOMPANY=${COMPANY}" "-DCOPYRIGHT=${COPYRIGHT}" "-DRUNNING_MUTEX=${RUNNING_MUTEX}"
                        "-DSTAGE=${folder}" "-DFILES_NSH=${STAGE}/uninstall-files.nsh" "-DICON=${ICON}"
                        "-DOUTFILE=${INSTALLER}" "${NSI}"
                COMMAND_ERROR_IS_FATAL ANY)
foreach(made "${ZIP}" "${INSTALLER}")
  file(SIZE "${made}" size)
  math(EXPR kib "${size} / 1024")
  message(STATUS "${made}: ${kib} KiB")
endforeach()
