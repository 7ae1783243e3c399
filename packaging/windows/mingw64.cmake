# Cross-builds Sorvanto for 64-bit Windows on Debian, with MinGW-w64's -posix compilers (winpthreads:
# the -win32 variant has no std::thread or std::condition_variable) against the static Qt, libmpg123
# and libsonic that packaging/windows/build.sh makes or takes from its cache. Qt's moc, rcc, uic and
# lrelease are the host's, of the same version (Debian's qt6-base-dev-tools).
#   cmake --toolchain packaging/windows/mingw64.cmake -DSORVANTO_WINDOWS_DEPS_DIR=<cache folder> ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# try_compile() reads this file again in a project of its own: hand the folder on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SORVANTO_WINDOWS_DEPS_DIR)
if(NOT SORVANTO_WINDOWS_DEPS_DIR AND DEFINED ENV{SORVANTO_WINDOWS_DEPS_DIR})
  set(SORVANTO_WINDOWS_DEPS_DIR "$ENV{SORVANTO_WINDOWS_DEPS_DIR}")
endif()
if(NOT IS_DIRECTORY "${SORVANTO_WINDOWS_DEPS_DIR}/qt" OR NOT IS_DIRECTORY "${SORVANTO_WINDOWS_DEPS_DIR}/deps")
  message(FATAL_ERROR "SORVANTO_WINDOWS_DEPS_DIR must name the folder of the Windows Qt and libraries "
                      "(qt/, deps/); packaging/windows/build.sh makes it")
endif()

# Only the MinGW runtime's and these folders' libraries and headers; the build's tools are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${SORVANTO_WINDOWS_DEPS_DIR}/qt" "${SORVANTO_WINDOWS_DEPS_DIR}/deps")
set(CMAKE_PREFIX_PATH "${SORVANTO_WINDOWS_DEPS_DIR}/qt")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
# libmpg123 is found through pkg-config, as on Linux, from the .pc file build.sh writes beside it.
set(ENV{PKG_CONFIG_LIBDIR} "${SORVANTO_WINDOWS_DEPS_DIR}/deps/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# One program file that imports only Windows' own DLLs: the C and C++ runtimes and winpthreads linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
