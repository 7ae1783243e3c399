# Installing Sorvanto and packing it as a Debian package.
#
# The program finds its voices in Sound/ beside its own executable, so it is installed into a folder of
# its own (SORVANTO_INSTALL_APPDIR) and the command on the PATH is a relative symlink to it: Qt takes the
# program's file name from /proc/self/exe, which names the real file, not the link.

set(SORVANTO_PACKAGING_DIR "${CMAKE_CURRENT_LIST_DIR}")
# The files that name the maintainer, the home page and the AppStream id take them from the settings
# (cmake/settings.cmake), and the version and its date from cmake/version.cmake.
set(_sorvanto_configured "${CMAKE_CURRENT_BINARY_DIR}/packaging")
foreach(_file copyright changelog sorvanto.metainfo.xml sorvanto.1)
  configure_file("${SORVANTO_PACKAGING_DIR}/${_file}.in" "${_sorvanto_configured}/${_file}" @ONLY)
endforeach()

install(TARGETS sorvanto RUNTIME DESTINATION "${SORVANTO_INSTALL_APPDIR}")
# Elsewhere (Windows: see packaging/README.md) the program, its Sound folder and the copyright file,
# which carries the licence of the font inside the program, are the whole install.
if(NOT UNIX OR APPLE)
  install(FILES "${_sorvanto_configured}/copyright" DESTINATION "${SORVANTO_INSTALL_APPDIR}" RENAME copyright.txt)
  install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION "${SORVANTO_INSTALL_APPDIR}")
  if(WIN32)
    include("${SORVANTO_PACKAGING_DIR}/windows/windows.cmake")
  endif()
  return()
endif()

if(IS_ABSOLUTE "${SORVANTO_INSTALL_APPDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  message(FATAL_ERROR "SORVANTO_INSTALL_APPDIR and CMAKE_INSTALL_BINDIR must be relative to the install "
                      "prefix, or the launcher could not point at the program with a relative link")
endif()

# Directories keep the usual modes whatever the umask of the machine that packs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# A stripped program (cpack strips) also loses the compilers' version notes, as dh_strip does.
if(CMAKE_OBJCOPY)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SORVANTO_INSTALL_APPDIR}/sorvanto\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()

# The link is made in the build tree and installed as a link, so `cmake --install` and cpack both carry
# it as it is.
file(RELATIVE_PATH _sorvanto_launch_target "/${CMAKE_INSTALL_BINDIR}" "/${SORVANTO_INSTALL_APPDIR}/sorvanto")
set(_sorvanto_launcher "${CMAKE_CURRENT_BINARY_DIR}/packaging/launcher/sorvanto")
file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/packaging/launcher")
file(CREATE_LINK "${_sorvanto_launch_target}" "${_sorvanto_launcher}" SYMBOLIC)
install(FILES "${_sorvanto_launcher}" DESTINATION "${CMAKE_INSTALL_BINDIR}")

install(FILES "${SORVANTO_PACKAGING_DIR}/sorvanto.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_sorvanto_configured}/sorvanto.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" RENAME "${SORVANTO_APPSTREAM_ID}.metainfo.xml")
foreach(_size 16 32 48)
  install(FILES "${PROJECT_SOURCE_DIR}/data/icons/sorvanto-${_size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps" RENAME sorvanto.png)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/data/icons/sorvanto.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# Debian wants a manual page for every command and the copyright and changelog files in the package's
# documentation folder, the changelog compressed with gzip -9n so the package builds reproducibly.
find_program(SORVANTO_GZIP gzip REQUIRED)
set(_sorvanto_docs "${CMAKE_CURRENT_BINARY_DIR}/packaging/doc")
file(MAKE_DIRECTORY "${_sorvanto_docs}")
foreach(_doc "${_sorvanto_configured}/sorvanto.1" "${_sorvanto_configured}/changelog")
  get_filename_component(_name "${_doc}" NAME)
  add_custom_command(OUTPUT "${_sorvanto_docs}/${_name}.gz"
                     COMMAND "${SORVANTO_GZIP}" -9nc "${_doc}" > "${_sorvanto_docs}/${_name}.gz"
                     DEPENDS "${_doc}" VERBATIM)
endforeach()
add_custom_target(sorvanto_packaging_docs ALL DEPENDS "${_sorvanto_docs}/sorvanto.1.gz" "${_sorvanto_docs}/changelog.gz")
install(FILES "${_sorvanto_docs}/sorvanto.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${_sorvanto_configured}/copyright" "${_sorvanto_docs}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/sorvanto")

# cpack -G DEB
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sorvanto)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Sorvanto")
set(CPACK_PACKAGE_CONTACT "${SORVANTO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese-Korean phrasebook with spoken Korean")
set(CPACK_PACKAGE_DESCRIPTION "Sorvanto is a phrasebook for Chinese-speaking travellers who want to speak
Korean. Its one window lists 1131 everyday Chinese phrases, each with its
Korean; selecting one plays its Korean pronunciation.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${SORVANTO_HOMEPAGE}")
# cpack-project.cmake adds what dpkg-shlibdeps finds the program linked with (Qt Widgets,
# mpg123, libsonic...) with the lowest versions that work; what it cannot see is named here: the Qt
# platform plugins, which Qt loads at run time, and libpulse, which the sound output loads with the
# first sound (0.99.1 is the lowest version that has every function it uses, as dpkg-shlibdeps found
# when the program was linked with it). The window's font is inside the program.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libpulse0 (>= 0.99.1)")
set(CPACK_PROJECT_CONFIG_FILE "${SORVANTO_PACKAGING_DIR}/cpack-project.cmake")
set(CPACK_SORVANTO_PROGRAM_FILE "${CMAKE_CURRENT_BINARY_DIR}/packaging/program.cmake")
file(GENERATE OUTPUT "${CPACK_SORVANTO_PROGRAM_FILE}" CONTENT "set(_sorvanto_program \"$<TARGET_FILE:sorvanto>\")\n")
include(CPack)
