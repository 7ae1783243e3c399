# What the release's two values make: the project's version and SORVANTO_RELEASE_DATE, both set once
# in the top CMakeLists.txt. Everything that names a version takes it from here: the window
# description's version string (Edit_SoftVer, from which the caption and the web addresses are built),
# core/Release.h, the Windows version record and manifest, the AppStream data, the changelog, the manual
# page and the installer.
# tests/packaging/version_source_test.cmake checks that each of them carries these values.
if(NOT SORVANTO_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
  message(FATAL_ERROR "SORVANTO_RELEASE_DATE must be written yyyy-mm-dd; got '${SORVANTO_RELEASE_DATE}'")
endif()
set(_year "${CMAKE_MATCH_1}")
set(_month "${CMAKE_MATCH_2}")
set(_day "${CMAKE_MATCH_3}")

# The version string the window shows in its caption and sends in its web addresses: the version's
# first two numbers, a full stop and the release date as eight digits (1.0.20131108).
set(SORVANTO_VERSION_STRING "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${_year}${_month}${_day}")
# Windows writes a version in four numbers: the project's three and 0.
set(SORVANTO_VERSION4 "${PROJECT_VERSION}.0")
string(REPLACE "." "," SORVANTO_VERSION4_COMMAS "${SORVANTO_VERSION4}")

# The changelog's date (RFC 2822, as dpkg wants it), at noon in China, where the release was made, with
# its weekday by Sakamoto's method. (A leading 1 keeps CMake from reading "08" as an octal number.)
math(EXPR _m "1${_month} - 101")
set(_y "${_year}")
if(_m LESS 2)
  math(EXPR _y "${_year} - 1")
endif()
set(_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
list(GET _offsets ${_m} _offset)
math(EXPR _weekday "(${_y} + ${_y} / 4 - ${_y} / 100 + ${_y} / 400 + ${_offset} + 1${_day} - 100) % 7")
set(_weekdays Sun Mon Tue Wed Thu Fri Sat)
list(GET _weekdays ${_weekday} _weekday)
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET _months ${_m} _month_name)
set(SORVANTO_RELEASE_DATE_RFC2822 "${_weekday}, ${_day} ${_month_name} ${_year} 12:00:00 +0800")

# The maker as the About page names it, and the copyright as LICENSE gives it: the Windows version
# record and the installer carry both.
set(SORVANTO_COMPANY "Velmora")
set(SORVANTO_COPYRIGHT "Copyright (c) 2013 Sorvanto maintainers")
# The named mutex a running Sorvanto holds on Windows; the installer and the uninstaller look for it.
# In the Global namespace, so a copy another user runs on the same machine counts too.
set(SORVANTO_RUNNING_MUTEX "Global\\SorvantoRunning")
# The same, written as a C string literal's contents.
string(REPLACE "\\" "\\\\" SORVANTO_RUNNING_MUTEX_C "${SORVANTO_RUNNING_MUTEX}")

# The executable's Windows records (icon, version record, manifest), written where the Windows build
# compiles them and the records' test reads them.
set(SORVANTO_WINDOWS_ICON "${PROJECT_SOURCE_DIR}/data/windows/sorvanto.ico")
set(SORVANTO_WINDOWS_RECORDS_DIR "${PROJECT_BINARY_DIR}/windows-records")
foreach(_record Project1.rc Project1.manifest)
  configure_file("${PROJECT_SOURCE_DIR}/data/windows/${_record}.in" "${SORVANTO_WINDOWS_RECORDS_DIR}/${_record}" @ONLY)
endforeach()
