# Tests of what leaves the build and meets the desktop: the installed tree and the Debian package, the
# Windows records, the window as assistive technology reads it, and the glyphs its font gives.
set(_packaging_test_dir ${CMAKE_CURRENT_LIST_DIR})

# Installed tree and .deb: validators, Debian's packing tools, and a virtual display to start the
# installed launcher on.
sorvanto_add_test(NAME install_and_deb LABEL packaging
                  COMMAND ${_packaging_test_dir}/install_and_deb.sh
                          ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION}
                          ${SORVANTO_INSTALL_APPDIR} ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR}
                          ${CMAKE_INSTALL_MANDIR} ${SORVANTO_SOUND_DIR}
                  NEEDS SORVANTO_DESKTOP_FILE_VALIDATE SORVANTO_APPSTREAMCLI SORVANTO_DPKG_DEB
                        SORVANTO_DPKG_SHLIBDEPS SORVANTO_XVFB SORVANTO_XDOTOOL SORVANTO_SOX SORVANTO_LAME
                  ENVIRONMENT "SORVANTO_SOX=${SORVANTO_SOX}" "SORVANTO_LAME=${SORVANTO_LAME}" "CPACK=${CMAKE_CPACK_COMMAND}"
                              "SORVANTO_MAINTAINER=${SORVANTO_MAINTAINER}" "SORVANTO_HOMEPAGE=${SORVANTO_HOMEPAGE}")
set_tests_properties(install_and_deb PROPERTIES TIMEOUT 240)

# The settings of cmake/settings.cmake take what people mean and refuse what would change the shape of
# an address, a control field or the AppStream XML.
sorvanto_add_test(NAME settings LABEL packaging
                  COMMAND ${CMAKE_COMMAND} -DSETTINGS=${PROJECT_SOURCE_DIR}/cmake/settings.cmake
                          -P ${_packaging_test_dir}/settings_test.cmake)

# Windows records, compiled with MinGW's resource compiler and the host's C preprocessor.
add_executable(windows_resource_tests ${_packaging_test_dir}/WindowsResourceTest.cpp)
set_target_properties(windows_resource_tests PROPERTIES AUTOMOC ON)
target_link_libraries(windows_resource_tests PRIVATE Qt6::Core Qt6::Test sorvanto_warnings)
target_compile_definitions(windows_resource_tests PRIVATE
  SORVANTO_WINDOWS_DIR="${PROJECT_SOURCE_DIR}/data/windows"
  SORVANTO_WINDRES="${SORVANTO_WINDRES}"
  SORVANTO_MINGW_OBJDUMP="${SORVANTO_MINGW_OBJDUMP}"
  SORVANTO_CPP="${SORVANTO_CPP}"
  SORVANTO_MINGW_INCLUDE="${SORVANTO_MINGW_INCLUDE}")
sorvanto_add_test(NAME windows_resource_tests LABEL packaging COMMAND windows_resource_tests
                  NEEDS SORVANTO_WINDRES SORVANTO_MINGW_OBJDUMP SORVANTO_CPP SORVANTO_MINGW_INCLUDE)

# The portable core built for 64-bit Windows: standard C++ only, no Qt, no POSIX.
set(_core_for_windows_settings "${CMAKE_CURRENT_BINARY_DIR}/core_for_windows.cmake")
file(GENERATE OUTPUT "${_core_for_windows_settings}" CONTENT "set(COMPILER \"${SORVANTO_MINGW_CXX}\")
set(FLAGS \"${SORVANTO_WARNING_FLAGS}\")
set(SOURCE_DIR \"$<TARGET_PROPERTY:sorvanto_core,SOURCE_DIR>\")
set(SOURCES \"$<TARGET_PROPERTY:sorvanto_core,SOURCES>\")
set(INCLUDES \"$<TARGET_PROPERTY:sorvanto_core,INCLUDE_DIRECTORIES>\")
set(WORK_DIR \"${CMAKE_CURRENT_BINARY_DIR}/core_for_windows\")
")
sorvanto_add_test(NAME core_builds_for_windows LABEL packaging
                  COMMAND ${CMAKE_COMMAND} -DSETTINGS=${_core_for_windows_settings}
                          -P ${_packaging_test_dir}/build_core_for_windows.cmake
                  NEEDS SORVANTO_MINGW_CXX)

add_executable(accessibility_tests ${_packaging_test_dir}/AccessibilityTest.cpp)
set_target_properties(accessibility_tests PROPERTIES AUTOMOC ON)
target_link_libraries(accessibility_tests PRIVATE sorvanto_ui sorvanto_test_support sorvanto_warnings)
sorvanto_add_test(NAME accessibility_tests LABEL packaging COMMAND accessibility_tests)

# Simplified Chinese glyph forms and Korean Hangul in the window's own font.
add_executable(glyph_form_tests ${_packaging_test_dir}/GlyphFormTest.cpp)
set_target_properties(glyph_form_tests PROPERTIES AUTOMOC ON)
target_link_libraries(glyph_form_tests PRIVATE sorvanto_ui sorvanto_test_support sorvanto_warnings)
target_compile_definitions(glyph_form_tests PRIVATE SORVANTO_FONT_FAMILY="${SORVANTO_FONT_FAMILY}")
sorvanto_add_test(NAME glyph_form_tests LABEL packaging COMMAND glyph_form_tests)

# The window's own font: what the subsetter keeps and renames; every character the program shows is in
# the font, the window draws with it, a system with Microsoft YaHei keeps that face, and without system
# CJK fonts the window looks the same.
sorvanto_add_test(NAME font_subsetter LABEL packaging
                  COMMAND ${SORVANTO_PYTHON3} ${PROJECT_SOURCE_DIR}/tools/fonts/test_make_subset.py
                          ${SORVANTO_FONT_SOURCE_USED} ${SORVANTO_FONT_SOURCE_USED_INDEX})
# The stand-in sits in a folder of its own, which a second run of the tests gives fontconfig as one of
# the system's font folders.
set(_yahei_dir "${CMAKE_CURRENT_BINARY_DIR}/yahei-stand-in")
set(_yahei_stand_in "${_yahei_dir}/MicrosoftYaHei-StandIn.otf")
file(MAKE_DIRECTORY "${_yahei_dir}")
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/fonts-with-yahei.conf"
     "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
     "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
     "  <dir>${_yahei_dir}</dir>\n  <cachedir>${CMAKE_CURRENT_BINARY_DIR}/yahei-font-cache</cachedir>\n"
     "</fontconfig>\n")
add_custom_command(
  OUTPUT "${_yahei_stand_in}"
  COMMAND "${SORVANTO_PYTHON3}" "${SORVANTO_FONT_TOOL}" --source "${SORVANTO_FONT_SUBSET}"
          --family "Microsoft YaHei" --output "${_yahei_stand_in}" /dev/null
  DEPENDS "${SORVANTO_FONT_TOOL}" "${SORVANTO_FONT_SUBSET}" sorvanto_platform
  COMMENT "Making a stand-in for Microsoft YaHei"
  VERBATIM)
add_executable(window_font_tests ${_packaging_test_dir}/WindowFontTest.cpp "${_yahei_stand_in}")
set_target_properties(window_font_tests PROPERTIES AUTOMOC ON)
target_link_libraries(window_font_tests PRIVATE sorvanto_ui sorvanto_test_support sorvanto_warnings)
target_compile_definitions(window_font_tests PRIVATE
  SORVANTO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  SORVANTO_FONT_RESOURCE=":/fonts/${SORVANTO_FONT_FILE}"
  SORVANTO_FONT_FAMILY="${SORVANTO_FONT_FAMILY}"
  SORVANTO_FONT_COMMON_CHINESE=$<BOOL:${SORVANTO_FONT_COMMON_CHINESE}>
  SORVANTO_FONT_COMMON_FAMILY="${SORVANTO_FONT_COMMON_FAMILY}")
sorvanto_add_test(NAME window_font_tests LABEL packaging COMMAND window_font_tests)
sorvanto_add_test(NAME window_font_with_yahei LABEL packaging COMMAND window_font_tests aSystemWithMicrosoftYaHeiKeepsIt
                  ENVIRONMENT "FONTCONFIG_FILE=${CMAKE_CURRENT_BINARY_DIR}/fonts-with-yahei.conf"
                              "SORVANTO_TEST_YAHEI_INSTALLED=1")

# Text from outside the program on a system without any CJK face: a fontconfig set-up with only the
# Latin faces of DejaVu.
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/fonts-without-cjk.conf"
     "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
     "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
     "  <cachedir>${CMAKE_CURRENT_BINARY_DIR}/no-cjk-font-cache</cachedir>\n</fontconfig>\n")
sorvanto_add_test(NAME outside_text_without_system_cjk LABEL packaging
                  COMMAND window_font_tests aPathFromOutsideShowsEveryCharacter
                  ENVIRONMENT "FONTCONFIG_FILE=${CMAKE_CURRENT_BINARY_DIR}/fonts-without-cjk.conf"
                              "SORVANTO_TEST_NO_SYSTEM_CJK=1")

sorvanto_add_test(NAME window_font_without_system_cjk LABEL packaging
                  COMMAND ${_packaging_test_dir}/window_font.sh $<TARGET_FILE:sorvanto>
                  NEEDS SORVANTO_XVFB SORVANTO_XDOTOOL SORVANTO_IMPORT SORVANTO_COMPARE SORVANTO_FC_LIST)
set_tests_properties(window_font_without_system_cjk PROPERTIES TIMEOUT 120)
