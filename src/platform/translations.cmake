# Every text the program says is English in the sources and translated through Qt's translation files:
# data/translations/sorvanto_<language>.ts, compiled into the program. Qt's own Simplified Chinese for
# its dialogs (the error box's button) is compiled in as well, from the build machine's Qt
# (Debian: qt6-translations-l10n): the installed program needs no further package, and its dialogs say
# exactly the words it was tested with, whose characters the translation files list.
#
# The target `lupdate` refreshes the .ts files from the sources: a new or changed text shows up there as
# an unfinished entry, to be translated (Qt Linguist, or by hand) and committed with the change.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

set(SORVANTO_TS_FILES ${PROJECT_SOURCE_DIR}/data/translations/sorvanto_zh_CN.ts)
file(GLOB SORVANTO_TRANSLATED_SOURCES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/src/platform/*.cpp ${PROJECT_SOURCE_DIR}/src/platform/*.h
     ${PROJECT_SOURCE_DIR}/src/ui/*.cpp ${PROJECT_SOURCE_DIR}/src/ui/*.h)
list(APPEND SORVANTO_TRANSLATED_SOURCES ${PROJECT_SOURCE_DIR}/data/Unit1.ui ${PROJECT_SOURCE_DIR}/data/FindBar.ui
     ${PROJECT_SOURCE_DIR}/data/LargeDisplay.ui ${PROJECT_SOURCE_DIR}/data/KeySheet.ui)
# No source locations in the .ts files: a diff there is a text that changed, never a line that moved.
set(SORVANTO_LUPDATE_OPTIONS -locations none)
# The translation file test runs lupdate just as the target does.
set_property(GLOBAL PROPERTY SORVANTO_TRANSLATED_SOURCES ${SORVANTO_TRANSLATED_SOURCES})
set_property(GLOBAL PROPERTY SORVANTO_LUPDATE_OPTIONS ${SORVANTO_LUPDATE_OPTIONS})

qt_add_translations(sorvanto_platform
  TS_FILES ${SORVANTO_TS_FILES}
  SOURCES ${SORVANTO_TRANSLATED_SOURCES}
  LUPDATE_OPTIONS ${SORVANTO_LUPDATE_OPTIONS}
  RESOURCE_PREFIX /i18n)
if(NOT TARGET lupdate)
  add_custom_target(lupdate)
endif()
add_dependencies(lupdate update_translations)

set(SORVANTO_QT_TRANSLATIONS_DIR "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}")
if(CMAKE_CROSSCOMPILING)
  # The same files on every system: a Qt built for another system brings none, the build machine's has them.
  set(SORVANTO_QT_TRANSLATIONS_DIR "${QT_HOST_PATH}/share/qt6/translations")
endif()
if(NOT EXISTS "${SORVANTO_QT_TRANSLATIONS_DIR}/qtbase_zh_CN.qm")
  message(FATAL_ERROR "Qt's own translations were not found in ${SORVANTO_QT_TRANSLATIONS_DIR}: "
                      "install qt6-translations-l10n")
endif()
qt_add_resources(sorvanto_platform sorvanto_qt_translations
  PREFIX /i18n
  BASE ${SORVANTO_QT_TRANSLATIONS_DIR}
  FILES ${SORVANTO_QT_TRANSLATIONS_DIR}/qtbase_zh_CN.qm)
