# Robustness tests: the real window under frantic use, bad recordings, a sound server that is missing, dies or hangs,
# the committed fuzz corpus, and what the running program touches outside itself.
#
# Each window test finds its recordings in Sound/ beside its own executable, as the program does, so
# every one gets a folder of its own and ctest -j cannot make two of them share a Sound folder.

set(_robustness_dir ${CMAKE_CURRENT_LIST_DIR})

function(sorvanto_robustness_test name source)
  add_executable(${name} ${_robustness_dir}/${source})
  set_target_properties(${name} PROPERTIES AUTOMOC ON
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/robustness/${name})
  target_link_libraries(${name} PRIVATE sorvanto_ui sorvanto_test_support sorvanto_warnings)
endfunction()

# Two runs of one program, each from a folder of its own: the program is copied for the second.
sorvanto_robustness_test(selection_soak_tests SelectionSoakTest.cpp)
set(_soak_pulse_copy ${CMAKE_CURRENT_BINARY_DIR}/robustness/selection_soak_pulse/selection_soak_tests)
add_custom_command(TARGET selection_soak_tests POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/robustness/selection_soak_pulse
                   COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:selection_soak_tests> ${_soak_pulse_copy})
sorvanto_add_test(NAME robustness_selection_soak LABEL robustness COMMAND selection_soak_tests recordedSelectionSoak
                  NEEDS SORVANTO_SOX SORVANTO_LAME)
sorvanto_add_test(NAME robustness_selection_soak_pulse LABEL robustness
                  COMMAND ${PROJECT_SOURCE_DIR}/tests/support/run_with_pulse.sh ${_soak_pulse_copy}
                          realSinkSelectionSoak
                  NEEDS SORVANTO_PULSEAUDIO SORVANTO_PACTL SORVANTO_PAREC SORVANTO_SOX SORVANTO_LAME)

sorvanto_robustness_test(bad_recording_tests BadRecordingTest.cpp)
sorvanto_add_test(NAME robustness_bad_recordings LABEL robustness COMMAND bad_recording_tests NEEDS SORVANTO_SOX SORVANTO_LAME)

sorvanto_robustness_test(long_recording_tests LongRecordingTest.cpp)
sorvanto_add_test(NAME robustness_long_recording LABEL robustness COMMAND long_recording_tests
                  NEEDS SORVANTO_SOX SORVANTO_LAME)

sorvanto_robustness_test(sound_server_tests SoundServerTest.cpp)
sorvanto_add_test(NAME robustness_sound_server LABEL robustness COMMAND sound_server_tests
                  NEEDS SORVANTO_PULSEAUDIO SORVANTO_PACTL SORVANTO_PAREC SORVANTO_SOX SORVANTO_LAME)

set_tests_properties(robustness_selection_soak robustness_selection_soak_pulse robustness_bad_recordings
                     robustness_long_recording robustness_sound_server PROPERTIES TIMEOUT 300)
# These play in real time on PulseAudio servers of their own; one at a time, as the sound output's (tests/audio).
set_tests_properties(robustness_selection_soak_pulse robustness_sound_server PROPERTIES RESOURCE_LOCK sorvanto_pulseaudio)

# Inputs the fuzzer found (and its seeds) replayed through the decoder on every run.
add_executable(decode_corpus_tests ${_robustness_dir}/fuzz/DecodeCorpusTest.cpp)
target_include_directories(decode_corpus_tests PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(decode_corpus_tests PRIVATE sorvanto_platform GTest::gtest_main sorvanto_warnings)
target_compile_definitions(decode_corpus_tests PRIVATE SORVANTO_FUZZ_CORPUS="${_robustness_dir}/fuzz/corpus")
sorvanto_add_test(NAME robustness_decode_corpus LABEL robustness COMMAND decode_corpus_tests)

# Started by hand without strace or xdotool, the script reports itself skipped (exit code 77).
sorvanto_add_test(NAME robustness_side_effects LABEL robustness
                  COMMAND ${PROJECT_SOURCE_DIR}/tests/support/run_with_pulse.sh ${_robustness_dir}/side_effects.sh
                          $<TARGET_FILE:sorvanto>
                  NEEDS SORVANTO_PULSEAUDIO SORVANTO_PACTL SORVANTO_XVFB SORVANTO_XDOTOOL SORVANTO_STRACE
                        SORVANTO_SOX SORVANTO_LAME)
set_tests_properties(robustness_side_effects PROPERTIES TIMEOUT 120 RESOURCE_LOCK sorvanto_pulseaudio)
