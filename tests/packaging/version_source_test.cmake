# Every file that names the release carries the one version the top CMakeLists.txt sets. Run as
#   cmake -DSOURCE_DIR=… -DBUILD_DIR=… -DVERSION=<project version> -DDATE=<yyyy-mm-dd>
#         -DCOMPANY=… -DCOPYRIGHT=… -P version_source_test.cmake
# It reads what this build made from the templates (the window description, core/Release.h, the
# Windows records, AppStream data, changelog and manual page) and checks each field against VERSION
# and DATE. It then makes the templates again with another version and date, so a field that only
# agrees because it was written by hand is found too.
foreach(variable SOURCE_DIR BUILD_DIR VERSION DATE COMPANY COPYRIGHT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "version_source_test.cmake needs ${variable}")
  endif()
endforeach()

function(expect what file pattern expected)
  if(NOT EXISTS "${file}")
    message(SEND_ERROR "${what}: ${file} does not exist")
    return()
  endif()
  file(READ "${file}" text)
  if(NOT text MATCHES "${pattern}")
    message(SEND_ERROR "${what}: no match for ${pattern} in ${file}")
  elseif(NOT CMAKE_MATCH_1 STREQUAL expected)
    message(SEND_ERROR "${what}: '${CMAKE_MATCH_1}' in ${file}, not '${expected}'")
  endif()
endfunction()

# The version string, worked out here on its own: the version's first two numbers, a full stop and the
# date's eight digits.
function(version_string_of version date out)
  string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\." _ "${version}")
  string(REPLACE "-" "" digits "${date}")
  set(${out} "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${digits}" PARENT_SCOPE)
endfunction()

# The text of Edit_SoftVer in a window description: its widget's first text property.
function(expect_edit_softver file expected)
  file(READ "${file}" text)
  string(FIND "${text}" "name=\"Edit_SoftVer\"" at)
  if(at LESS 0)
    message(SEND_ERROR "${file} has no Edit_SoftVer")
    return()
  endif()
  string(SUBSTRING "${text}" ${at} -1 text)
  string(FIND "${text}" "</widget>" end)
  string(SUBSTRING "${text}" 0 ${end} text)
  if(NOT text MATCHES "<property name=\"text\">[ \t\r\n]*<string notr=\"true\">([^<]*)</string>")
    message(SEND_ERROR "${file}: Edit_SoftVer has no text")
  elseif(NOT CMAKE_MATCH_1 STREQUAL expected)
    message(SEND_ERROR "Edit_SoftVer: '${CMAKE_MATCH_1}' in ${file}, not '${expected}'")
  endif()
endfunction()

# Windows counts four numbers: the version's three and 0.
function(check_release dir version date)
  version_string_of("${version}" "${date}" version_string)
  string(REPLACE "." "," commas "${version}.0")
  expect_edit_softver("${dir}/Unit1.ui" "${version_string}")
  expect("kProjectVersion" "${dir}/Release.h" "kProjectVersion = \"([^\"]*)\"" "${version}")
  expect("kVersionString" "${dir}/Release.h" "kVersionString = \"([^\"]*)\"" "${version_string}")
  expect("FILEVERSION" "${dir}/Project1.rc" "FILEVERSION +([0-9,]+)" "${commas}")
  expect("PRODUCTVERSION" "${dir}/Project1.rc" "PRODUCTVERSION +([0-9,]+)" "${commas}")
  expect("FileVersion" "${dir}/Project1.rc" "\"FileVersion\", \"([^\"]*)\"" "${version}.0")
  expect("ProductVersion" "${dir}/Project1.rc" "\"ProductVersion\", \"([^\"]*)\"" "${version}.0")
  expect("CompanyName" "${dir}/Project1.rc" "\"CompanyName\", \"([^\"]*)\"" "${COMPANY}")
  expect("LegalCopyright" "${dir}/Project1.rc" "\"LegalCopyright\", \"([^\"]*)\"" "${COPYRIGHT}")
  expect("manifest" "${dir}/Project1.manifest" "name=\"Sorvanto\" version=\"([^\"]*)\"" "${version}.0")
  expect("AppStream release" "${dir}/sorvanto.metainfo.xml" "<release version=\"([^\"]*)\"" "${version}")
  expect("AppStream date" "${dir}/sorvanto.metainfo.xml" "<release [^>]*date=\"([^\"]*)\"" "${date}")
  expect("changelog" "${dir}/changelog" "^sorvanto \\(([^)]*)\\)" "${version}")
  expect("manual page version" "${dir}/sorvanto.1" "^\\.TH SORVANTO 1 \"[^\"]*\" \"Sorvanto ([^\"]*)\"" "${version}")
  expect("manual page date" "${dir}/sorvanto.1" "^\\.TH SORVANTO 1 \"([^\"]*)\"" "${date}")
endfunction()

# What this build made.
set(built "${BUILD_DIR}/version-source-test/built")
file(REMOVE_RECURSE "${built}")
file(MAKE_DIRECTORY "${built}")
foreach(made src/ui/description/Unit1.ui src/core/generated/core/Release.h windows-records/Project1.rc
             windows-records/Project1.manifest packaging/sorvanto.metainfo.xml packaging/changelog packaging/sorvanto.1)
  if(EXISTS "${BUILD_DIR}/${made}")
    file(COPY "${BUILD_DIR}/${made}" DESTINATION "${built}")
  endif()
endforeach()
check_release("${built}" "${VERSION}" "${DATE}")
version_string_of("${VERSION}" "${DATE}" VERSION_STRING_EXPECTED)
# uic's header is what the program is compiled from.
expect("Edit_SoftVer in ui_Unit1.h" "${BUILD_DIR}/src/ui/ui_Unit1.h"
       "Edit_SoftVer->setText\\(QString::fromUtf8\\(\"([^\"]*)\"\\)\\)" "${VERSION_STRING_EXPECTED}")

# The same templates made with another release.
set(PROJECT_SOURCE_DIR "${SOURCE_DIR}")
set(PROJECT_BINARY_DIR "${BUILD_DIR}/version-source-test/probe")
set(PROJECT_VERSION 9.8.7)
set(PROJECT_VERSION_MAJOR 9)
set(PROJECT_VERSION_MINOR 8)
set(SORVANTO_RELEASE_DATE 2031-04-05)
set(SORVANTO_MAINTAINER "Probe <probe@example.com>")
include("${SOURCE_DIR}/cmake/version.cmake")
set(probe "${PROJECT_BINARY_DIR}")
foreach(template data/Unit1.ui src/core/Release.h.in packaging/sorvanto.metainfo.xml.in packaging/changelog.in
                 packaging/sorvanto.1.in)
  get_filename_component(name "${template}" NAME)
  string(REGEX REPLACE "\\.in$" "" name "${name}")
  configure_file("${SOURCE_DIR}/${template}" "${probe}/${name}" @ONLY)
endforeach()
file(COPY "${SORVANTO_WINDOWS_RECORDS_DIR}/Project1.rc" "${SORVANTO_WINDOWS_RECORDS_DIR}/Project1.manifest"
     DESTINATION "${probe}")
check_release("${probe}" 9.8.7 2031-04-05)

# The installer is given the version by package.cmake; its script must not write one of its own.
file(READ "${SOURCE_DIR}/packaging/windows/Sorvanto.nsi" nsi)
if(nsi MATCHES "[0-9]+\\.[0-9]+\\.[0-9]+")
  message(SEND_ERROR "Sorvanto.nsi writes a version of its own: ${CMAKE_MATCH_0}")
endif()
# The maker and the copyright are the About page's and the licence's.
expect("the About page's maker" "${SOURCE_DIR}/data/Unit1.ui" "<string notr=\"true\">([A-Za-z]+)，" "${COMPANY}")
expect("the licence's copyright" "${SOURCE_DIR}/LICENSE" "\n(Copyright [^\n]*)\n" "${COPYRIGHT}")
