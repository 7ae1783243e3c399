# Audio engine: MP3 decoding (libmpg123) and playback (Qt Multimedia's QAudioSink), plus the recording
# output that GUI tests and benchmarks put in place of the sound card.
target_sources(sorvanto_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AudioOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioOutput.h
  ${CMAKE_CURRENT_LIST_DIR}/MediaError.h
  ${CMAKE_CURRENT_LIST_DIR}/Mp3Decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mp3Decoder.h
  ${CMAKE_CURRENT_LIST_DIR}/PcmClip.h
  ${CMAKE_CURRENT_LIST_DIR}/RecordingAudioOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordingAudioOutput.h
  ${CMAKE_CURRENT_LIST_DIR}/SinkAudioOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SinkAudioOutput.h
)
# Qt stays out of the public headers, so users of the library need neither package's headers.
target_link_libraries(sorvanto_platform PRIVATE Qt6::Core Qt6::Multimedia PkgConfig::MPG123)

# On Linux, Qt Multimedia 6.4 plays through PulseAudio (or PipeWire's PulseAudio service) and gives up
# for good if no server answers the first time; SinkAudioOutput asks the server itself until one does,
# which needs libpulse (Debian: libpulse-dev).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  pkg_check_modules(LIBPULSE IMPORTED_TARGET libpulse)
  if(NOT LIBPULSE_FOUND)
    message(FATAL_ERROR "libpulse was not found: install libpulse-dev (the sound output needs it to notice "
                        "an audio server that starts after the program)")
  endif()
  target_link_libraries(sorvanto_platform PRIVATE PkgConfig::LIBPULSE)
  target_compile_definitions(sorvanto_platform PRIVATE SORVANTO_HAVE_LIBPULSE=1)
endif()
