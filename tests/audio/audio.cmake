# Tests of src/audio. Fixtures are made at test time with sox and lame; the output's tests run their own
# PulseAudio server with a null sink and listen to it with parec.

set(_audio_test_dir ${CMAKE_CURRENT_LIST_DIR})

# The Windows sound output, in a Windows build: tones played to the default device, which under Wine is
# its PulseAudio driver playing into the runner's null sink. The rest of this
# folder's tests are Linux's.
if(WIN32)
  add_executable(wasapi_output_test ${_audio_test_dir}/WasapiOutputTest.cpp)
  target_link_libraries(wasapi_output_test PRIVATE sorvanto_audio GTest::gtest sorvanto_warnings)
  sorvanto_add_test(NAME wasapi_output LABEL windows COMMAND wasapi_output_test)
  return()
endif()

function(sorvanto_audio_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE sorvanto_test_support sorvanto_warnings ${ARG_LIBRARIES})
  target_compile_definitions(${name} PRIVATE SORVANTO_TEST_FIXTURES="${_audio_test_dir}/fixtures")
endfunction()

sorvanto_audio_test(mp3_decoder_test SOURCES ${_audio_test_dir}/Mp3DecoderTest.cpp LIBRARIES GTest::gtest_main)
sorvanto_add_test(NAME mp3_decoder LABEL audio COMMAND mp3_decoder_test NEEDS SORVANTO_SOX SORVANTO_LAME)

# Clips with their leading silence skipped, and slowed down: plain computation.
sorvanto_audio_test(audio_clips_test SOURCES ${_audio_test_dir}/LeadingSilenceTest.cpp
                    ${_audio_test_dir}/TimeStretchTest.cpp LIBRARIES GTest::gtest_main)
sorvanto_add_test(NAME audio_clips LABEL audio COMMAND audio_clips_test)

# What every sound output keeps of its runs.
sorvanto_audio_test(playback_run_test SOURCES ${_audio_test_dir}/PlaybackRunTest.cpp LIBRARIES GTest::gtest)
sorvanto_add_test(NAME playback_run LABEL audio COMMAND playback_run_test)

# The player's states driven against the recording output.
sorvanto_audio_test(player_test SOURCES ${_audio_test_dir}/PlayerTest.cpp LIBRARIES GTest::gtest_main)
sorvanto_add_test(NAME player LABEL audio COMMAND player_test NEEDS SORVANTO_SOX SORVANTO_LAME)

sorvanto_audio_test(pulse_output_without_server_test SOURCES ${_audio_test_dir}/PulseOutputWithoutServerTest.cpp
                    LIBRARIES GTest::gtest)
sorvanto_add_test(NAME pulse_output_without_server LABEL audio COMMAND pulse_output_without_server_test)

sorvanto_audio_test(pulse_output_test SOURCES ${_audio_test_dir}/PulseOutputTest.cpp LIBRARIES GTest::gtest)
sorvanto_add_test(NAME pulse_output LABEL audio
                  COMMAND ${PROJECT_SOURCE_DIR}/tests/support/run_with_pulse.sh $<TARGET_FILE:pulse_output_test>
                  NEEDS SORVANTO_PULSEAUDIO SORVANTO_PACTL SORVANTO_PAREC SORVANTO_SOX SORVANTO_LAME)
# It plays in real time on a PulseAudio server of its own; one such test at a time keeps them from
# starving each other on a small machine. A server that comes and goes is played to through the window
# (tests/robustness/SoundServerTest.cpp).
set_tests_properties(pulse_output PROPERTIES RESOURCE_LOCK sorvanto_pulseaudio TIMEOUT 120)
