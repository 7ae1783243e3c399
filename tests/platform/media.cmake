# Tests of the audio engine. Fixtures are made at test time with sox and lame; the playback tests run
# their own PulseAudio server with a null sink and listen to it with parec.

set(_media_test_dir ${CMAKE_CURRENT_LIST_DIR})

function(sorvanto_media_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE sorvanto_test_support sorvanto_warnings ${ARG_LIBRARIES})
  target_compile_definitions(${name} PRIVATE SORVANTO_TEST_FIXTURES="${_media_test_dir}/fixtures")
endfunction()

sorvanto_media_test(mp3_decoder_test SOURCES ${_media_test_dir}/Mp3DecoderTest.cpp LIBRARIES GTest::gtest_main)
sorvanto_add_test(NAME mp3_decoder COMMAND mp3_decoder_test NEEDS SORVANTO_SOX SORVANTO_LAME)

# Clips converted to the stream's format, their leading silence skipped, and slowed down: plain
# computation.
sorvanto_media_test(pcm_test SOURCES ${_media_test_dir}/ClipReaderTest.cpp ${_media_test_dir}/LeadingSilenceTest.cpp
                    ${_media_test_dir}/TimeStretchTest.cpp LIBRARIES GTest::gtest_main)
add_test(NAME pcm COMMAND pcm_test)

# The engine's states driven against the recording output.
sorvanto_media_test(audio_engine_test SOURCES ${_media_test_dir}/AudioOutputTest.cpp ${_media_test_dir}/AudioEngineTest.cpp
                    LIBRARIES GTest::gtest_main)
add_test(NAME audio_engine COMMAND audio_engine_test)

sorvanto_media_test(sink_audio_output_test SOURCES ${_media_test_dir}/SinkAudioOutputTest.cpp LIBRARIES GTest::gtest)
add_test(NAME sink_audio_output_without_server COMMAND sink_audio_output_test)

sorvanto_media_test(sink_audio_output_pulse_test SOURCES ${_media_test_dir}/SinkAudioOutputPulseTest.cpp
                    LIBRARIES GTest::gtest)
sorvanto_add_test(NAME sink_audio_output_pulse
                  COMMAND ${_media_test_dir}/run_with_pulse.sh $<TARGET_FILE:sink_audio_output_pulse_test>
                  NEEDS SORVANTO_PULSEAUDIO SORVANTO_PACTL SORVANTO_PAREC SORVANTO_SOX SORVANTO_LAME)

sorvanto_media_test(sink_audio_output_recovery_test SOURCES ${_media_test_dir}/SinkAudioOutputRecoveryTest.cpp
                    LIBRARIES GTest::gtest)
sorvanto_add_test(NAME sink_audio_output_recovery COMMAND sink_audio_output_recovery_test
                  NEEDS SORVANTO_PULSEAUDIO SORVANTO_PACTL)

# Both start PulseAudio servers and play in real time; one at a time keeps them from starving each other
# on a small machine.
set_tests_properties(sink_audio_output_pulse sink_audio_output_recovery PROPERTIES
                     RESOURCE_LOCK sorvanto_pulseaudio TIMEOUT 120)

# The voice generator's own tests; they run the real espeak-ng and lame on a few phrases.
if(NOT DEFINED SORVANTO_PYTHON3)
  set(SORVANTO_PYTHON3 /usr/bin/python3)
endif()
sorvanto_add_test(NAME voice_generator
                  COMMAND ${SORVANTO_PYTHON3} ${PROJECT_SOURCE_DIR}/tools/voices/test_generate_voices.py
                  NEEDS SORVANTO_ESPEAK SORVANTO_LAME SORVANTO_MPG123)

# Every voice this build made, heard through mpg123 rather than the program's decoder: speech within
# 30 ms of its start, and the whole folder at most 30 MB.
if(SORVANTO_GENERATE_VOICES)
  sorvanto_add_test(NAME voices_speak_at_once
                    COMMAND ${SORVANTO_PYTHON3} ${PROJECT_SOURCE_DIR}/tools/voices/check-voices ${SORVANTO_SOUND_DIR}
                    NEEDS SORVANTO_MPG123)
endif()

# The QAudioSink stream is built into the program only where there is no libpulse (Windows) and is not
# run here; compiling it keeps it from rotting unseen. Needs Qt Multimedia's headers (qt6-multimedia-dev).
find_package(Qt6 QUIET COMPONENTS Multimedia)
if(TARGET Qt6::Multimedia AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_library(qt_sink_stream_compiles OBJECT ${PROJECT_SOURCE_DIR}/src/platform/QtSinkStream.cpp)
  target_link_libraries(qt_sink_stream_compiles PRIVATE sorvanto_audio Qt6::Multimedia sorvanto_warnings)
endif()
