# Tests of what the program says and in which language: the error texts in English and Chinese, the
# shipped translation file, and the program on a virtual display under a Chinese and a C locale.
set(_l10n_dir ${CMAKE_CURRENT_LIST_DIR})

add_executable(error_text_tests ${_l10n_dir}/ErrorTextTest.cpp)
set_target_properties(error_text_tests PROPERTIES AUTOMOC ON)
target_link_libraries(error_text_tests PRIVATE sorvanto_test_support sorvanto_warnings)
# A real recording for the player to hold open.
target_compile_definitions(error_text_tests PRIVATE
  SORVANTO_SEED_RECORDING="${PROJECT_SOURCE_DIR}/tests/robustness/fuzz/corpus/seed-mpeg1-mono-128k-info.mp3")
sorvanto_add_test(NAME error_texts LABEL l10n COMMAND error_text_tests)

# lupdate reads the same sources as the lupdate target: a list file of them and the include folder.
get_property(_translated_sources GLOBAL PROPERTY SORVANTO_TRANSLATED_SOURCES)
get_property(_lupdate_options GLOBAL PROPERTY SORVANTO_LUPDATE_OPTIONS)
list(JOIN _translated_sources "\n" _lupdate_list)
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/lupdate_sources.lst
     CONTENT "-I${PROJECT_SOURCE_DIR}/src\n${_lupdate_list}\n")
list(JOIN _lupdate_options " " _lupdate_options)
add_executable(translation_file_tests ${_l10n_dir}/TranslationFileTest.cpp)
target_link_libraries(translation_file_tests PRIVATE sorvanto_platform GTest::gtest sorvanto_warnings)
target_compile_definitions(translation_file_tests PRIVATE
  SORVANTO_LUPDATE="$<TARGET_FILE:Qt6::lupdate>"
  SORVANTO_LUPDATE_OPTIONS="${_lupdate_options}"
  SORVANTO_LUPDATE_SOURCES="${CMAKE_CURRENT_BINARY_DIR}/lupdate_sources.lst"
  SORVANTO_TRANSLATIONS_DIR="${PROJECT_SOURCE_DIR}/data/translations")
sorvanto_add_test(NAME translation_file LABEL l10n COMMAND translation_file_tests)

# The program as a user starts it, on a real X server, in a folder of its own with no Sound folder.
add_executable(system_language_tests ${_l10n_dir}/SystemLanguageTest.cpp)
set_target_properties(system_language_tests PROPERTIES AUTOMOC ON
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/system_language)
target_link_libraries(system_language_tests PRIVATE sorvanto_ui sorvanto_test_support sorvanto_warnings)
foreach(_case "zh_CN;LANG=zh_CN.UTF-8" "en;LANG=C")
  list(GET _case 0 _expected)
  list(GET _case 1 _lang)
  # Only LANG speaks: the variables that would override it are emptied.
  sorvanto_add_test(NAME system_language_${_expected} LABEL l10n
                    COMMAND ${_l10n_dir}/run_on_xvfb.sh $<TARGET_FILE:system_language_tests>
                    NEEDS SORVANTO_XVFB
                    ENVIRONMENT "${_lang}" "LANGUAGE=" "LC_ALL=" "LC_MESSAGES=" "QT_QPA_PLATFORM=xcb"
                                "SORVANTO_TEST_LANGUAGE=${_expected}")
  set_tests_properties(system_language_${_expected} PROPERTIES TIMEOUT 60)
endforeach()
