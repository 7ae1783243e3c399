# Tests of the voices: what the generator hands espeak-ng (EspeakInput, EspeakHangulWord) and the
# generator itself, and the voices the build made: tools of the build, labelled "tools".

set(_voices_test_dir ${CMAKE_CURRENT_LIST_DIR})

# Which words get phonemes and which stay Hangul: plain computation.
add_executable(espeak_input_test ${_voices_test_dir}/EspeakInputTest.cpp)
target_link_libraries(espeak_input_test PRIVATE sorvanto_espeak_input GTest::gtest_main sorvanto_warnings)
sorvanto_add_test(NAME espeak_input LABEL tools COMMAND espeak_input_test)

# espeak-ng's own reading, repeated in C++, against the installed espeak-ng.
add_executable(espeak_reading_test ${_voices_test_dir}/EspeakReadingTest.cpp)
target_link_libraries(espeak_reading_test PRIVATE sorvanto_espeak_input sorvanto_core GTest::gtest_main sorvanto_warnings)
target_compile_definitions(espeak_reading_test PRIVATE SORVANTO_TEST_ESPEAK="${SORVANTO_ESPEAK}"
                                                       SORVANTO_PHRASE_FILE="${SORVANTO_PHRASE_FILE}")
sorvanto_add_test(NAME espeak_reading LABEL tools COMMAND espeak_reading_test NEEDS SORVANTO_ESPEAK)

# End to end: the text the generator gets from the built sorvanto-pronounce makes espeak-ng say
# 감사합니다, 여기 and 신라 as they are pronounced.
sorvanto_add_test(NAME voices_say_pronunciation LABEL tools
                  COMMAND ${SORVANTO_PYTHON3} ${PROJECT_SOURCE_DIR}/tools/voices/test_voices_say_pronunciation.py
                          $<TARGET_FILE:sorvanto-pronounce>
                  NEEDS SORVANTO_ESPEAK)

# The figures script's rule classes and counts of misread sounds: plain computation.
sorvanto_add_test(NAME compare_readings LABEL tools
                  COMMAND ${SORVANTO_PYTHON3} ${PROJECT_SOURCE_DIR}/tools/voices/test_compare_readings.py)

# The voice generator's own tests; they run the real espeak-ng and lame on a few phrases.
sorvanto_add_test(NAME voice_generator LABEL tools
                  COMMAND ${SORVANTO_PYTHON3} ${PROJECT_SOURCE_DIR}/tools/voices/test_generate_voices.py
                  NEEDS SORVANTO_ESPEAK SORVANTO_LAME SORVANTO_MPG123)

# Every voice this build made, heard through mpg123 rather than the program's decoder: speech within
# 30 ms of its start, and the whole folder at most 30 MB.
if(SORVANTO_GENERATE_VOICES)
  sorvanto_add_test(NAME voices_speak_at_once LABEL tools
                    COMMAND ${SORVANTO_PYTHON3} ${PROJECT_SOURCE_DIR}/tools/voices/check-voices ${SORVANTO_SOUND_DIR}
                    NEEDS SORVANTO_MPG123)
endif()
