# The Windows program's two forms, made by target windows_packages from what `cmake --install` puts in
# the folder Sorvanto\ (Sorvanto.exe, Sound\, LICENSE, copyright.txt): a zip of that folder, to unpack
# and run anywhere, and an installer made with NSIS (package.cmake, Sorvanto.nsi).
find_program(SORVANTO_MAKENSIS makensis DOC "NSIS's compiler (Debian: nsis)")
set(SORVANTO_WINDOWS_ZIP "${CMAKE_BINARY_DIR}/Sorvanto-${PROJECT_VERSION}-win64.zip")
set(SORVANTO_WINDOWS_INSTALLER "${CMAKE_BINARY_DIR}/Sorvanto-${PROJECT_VERSION}-win64-setup.exe")
add_custom_target(windows_packages
  COMMAND "${CMAKE_COMMAND}" -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSTAGE=${CMAKE_BINARY_DIR}/package
          -DAPPDIR=${SORVANTO_INSTALL_APPDIR} -DVERSION=${PROJECT_VERSION} -DVERSION4=${SORVANTO_VERSION4}
          -DCOMPANY=${SORVANTO_COMPANY} -DCOPYRIGHT=${SORVANTO_COPYRIGHT} -DRUNNING_MUTEX=${SORVANTO_RUNNING_MUTEX}
          -DZIP=${SORVANTO_WINDOWS_ZIP}
          -DINSTALLER=${SORVANTO_WINDOWS_INSTALLER} -DMAKENSIS=${SORVANTO_MAKENSIS}
          -DNSI=${CMAKE_CURRENT_LIST_DIR}/Sorvanto.nsi -DICON=${SORVANTO_WINDOWS_ICON}
          -P ${CMAKE_CURRENT_LIST_DIR}/package.cmake
  DEPENDS sorvanto voices
  COMMENT "Packing Sorvanto for Windows: the zip and the installer"
  VERBATIM)
