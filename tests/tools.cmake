# The programs the tests run besides the ones they build: recordings made with sox and lame, a private
# PulseAudio server, a virtual X display and tools to drive it, Debian's packing and checking tools,
# MinGW for the Windows records and the portable core. Each is looked up on the PATH, where the test
# scripts find it too (CMAKE_PROGRAM_PATH still adds folders).
#
# None of them is needed to configure or build: a test whose tool is missing is reported SKIPPED by
# ctest, with what to install, and the configure step lists it. scripts/test.sh installs every tool
# and fails when any test was skipped, so a full run never passes by leaving tests out.
#
# Every test is registered one way, with the component it tests as its ctest label (`ctest -L core`
# runs the core's tests, `ctest --print-labels` lists the components):
#
#   sorvanto_find_test_tool(<variable> <program> <Debian package>)
#   sorvanto_add_test(NAME <name> LABEL <component> COMMAND <command>...
#                     [NEEDS <tool variable>...] [ENVIRONMENT <variable=value>...] [WINE_SESSION])
#
# In the Windows build every test also gets the label windows and runs in the run's Wine session
# (tests/windows); WINE_SESSION marks the two tests that start and stop that session.
#
# Qt runs on the offscreen platform, or on X for a test that NEEDS SORVANTO_XVFB (a virtual display),
# unless ENVIRONMENT names another QT_QPA_PLATFORM. A test that cannot run skips one way: it prints
# "SKIPPED: <reason>" and exits with code 77 (support/Skip.h).

set(SORVANTO_TEST_COMPONENTS core files platform audio ui l10n packaging robustness tools windows)

function(sorvanto_find_test_tool variable program package)
  find_program(${variable} ${program} NO_CMAKE_SYSTEM_PATH)
  set_property(GLOBAL PROPERTY SORVANTO_TEST_TOOL_${variable} "${program} (Debian: ${package})")
endfunction()

function(sorvanto_add_test)
  cmake_parse_arguments(ARG "WINE_SESSION" "NAME;LABEL" "COMMAND;NEEDS;ENVIRONMENT" ${ARGN})
  if(NOT ARG_LABEL IN_LIST SORVANTO_TEST_COMPONENTS)
    message(FATAL_ERROR "sorvanto_add_test(${ARG_NAME}): LABEL must be one of ${SORVANTO_TEST_COMPONENTS}")
  endif()
  set(missing)
  foreach(tool IN LISTS ARG_NEEDS)
    get_property(known GLOBAL PROPERTY SORVANTO_TEST_TOOL_${tool} SET)
    if(NOT known)
      message(FATAL_ERROR "sorvanto_add_test(${ARG_NAME}): ${tool} is not a tool from sorvanto_find_test_tool")
    endif()
    if(NOT ${tool})
      get_property(what GLOBAL PROPERTY SORVANTO_TEST_TOOL_${tool})
      list(APPEND missing "${what}")
    endif()
  endforeach()
  if(missing)
    list(JOIN missing ", " missing)
    set(reason "needs ${missing}, not found on the PATH")
    message(STATUS "Test ${ARG_NAME} will be skipped: ${reason}")
    # The test stays listed, so ctest counts it and says why it did not run.
    set(ARG_COMMAND sh -c "echo \"SKIPPED: $0\" && exit 77" "${reason}")
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_COMMAND})
  set(environment ${ARG_ENVIRONMENT})
  # Under Wine, Qt has its windows platform only.
  if(NOT environment MATCHES "(^|;)QT_QPA_PLATFORM=" AND NOT CMAKE_CROSSCOMPILING)
    if("SORVANTO_XVFB" IN_LIST ARG_NEEDS)
      list(PREPEND environment "QT_QPA_PLATFORM=xcb")
    else()
      list(PREPEND environment "QT_QPA_PLATFORM=offscreen")
    endif()
  endif()
  set(labels ${ARG_LABEL})
  if(CMAKE_CROSSCOMPILING)
    # Every test of the Windows build runs under Wine, in the one session the fixture starts for the run
    # (tests/windows).
    list(APPEND labels windows)
    list(APPEND environment "SORVANTO_WINE_SESSION=${SORVANTO_WINE_SESSION}")
    set_tests_properties(${ARG_NAME} PROPERTIES RESOURCE_LOCK wine_session)
    if(NOT ARG_WINE_SESSION) # not one of the two that start and stop it
      set_tests_properties(${ARG_NAME} PROPERTIES FIXTURES_REQUIRED wine_session)
    endif()
  endif()
  list(REMOVE_DUPLICATES labels)
  set_tests_properties(${ARG_NAME} PROPERTIES LABELS "${labels}" SKIP_RETURN_CODE 77 ENVIRONMENT "${environment}")
endfunction()

# Recordings for the tests are made at test time.
sorvanto_find_test_tool(SORVANTO_SOX sox sox)
sorvanto_find_test_tool(SORVANTO_LAME lame lame)
sorvanto_find_test_tool(SORVANTO_MPG123 mpg123 mpg123)
sorvanto_find_test_tool(SORVANTO_ESPEAK espeak-ng espeak-ng)
# A private sound server and a listener on its null sink.
sorvanto_find_test_tool(SORVANTO_PULSEAUDIO pulseaudio pulseaudio)
sorvanto_find_test_tool(SORVANTO_PACTL pactl pulseaudio-utils)
sorvanto_find_test_tool(SORVANTO_PAREC parec pulseaudio-utils)
# A virtual X display, and the tools that look at windows on it and press keys.
sorvanto_find_test_tool(SORVANTO_XVFB Xvfb xvfb)
sorvanto_find_test_tool(SORVANTO_XDOTOOL xdotool xdotool)
sorvanto_find_test_tool(SORVANTO_XPROP xprop x11-utils)
sorvanto_find_test_tool(SORVANTO_XWININFO xwininfo x11-utils)
sorvanto_find_test_tool(SORVANTO_XRANDR xrandr x11-xserver-utils)
sorvanto_find_test_tool(SORVANTO_IMPORT import imagemagick)
sorvanto_find_test_tool(SORVANTO_COMPARE compare imagemagick)
sorvanto_find_test_tool(SORVANTO_FC_LIST fc-list fontconfig)
sorvanto_find_test_tool(SORVANTO_STRACE strace strace)
# The installed tree and the Debian package.
sorvanto_find_test_tool(SORVANTO_DESKTOP_FILE_VALIDATE desktop-file-validate desktop-file-utils)
sorvanto_find_test_tool(SORVANTO_APPSTREAMCLI appstreamcli appstream)
sorvanto_find_test_tool(SORVANTO_DPKG_DEB dpkg-deb dpkg)
sorvanto_find_test_tool(SORVANTO_DPKG_SHLIBDEPS dpkg-shlibdeps dpkg-dev)
# Windows: the resource compiler with the host's preprocessor, and the compiler for the portable core.
sorvanto_find_test_tool(SORVANTO_WINDRES x86_64-w64-mingw32-windres binutils-mingw-w64-x86-64)
sorvanto_find_test_tool(SORVANTO_MINGW_OBJDUMP x86_64-w64-mingw32-objdump binutils-mingw-w64-x86-64)
sorvanto_find_test_tool(SORVANTO_CPP cpp cpp)
# The -posix compiler, as the Windows build uses: the -win32 one has no std::thread or std::future.
sorvanto_find_test_tool(SORVANTO_MINGW_POSIX_CXX x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix)
# Wine, which runs the Windows build's tests, and the installer's compiler.
sorvanto_find_test_tool(SORVANTO_WINE wine wine)
sorvanto_find_test_tool(SORVANTO_WINESERVER wineserver wine)
sorvanto_find_test_tool(SORVANTO_MAKENSIS makensis nsis)
# windows.h and the headers it takes in resource mode.
find_path(SORVANTO_MINGW_INCLUDE windows.h PATHS /usr/share/mingw-w64/include /usr/x86_64-w64-mingw32/include
          NO_DEFAULT_PATH)
set_property(GLOBAL PROPERTY SORVANTO_TEST_TOOL_SORVANTO_MINGW_INCLUDE "MinGW's windows.h (Debian: mingw-w64-common)")
