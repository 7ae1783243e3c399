# The audio engine: MP3 decoding (libmpg123), the engine the media player drives, and the sound output,
# whose stream lives on an audio thread of its own. On Linux the stream speaks to the sound server
# (PulseAudio, or PipeWire's PulseAudio service) through libpulse; elsewhere it plays through Qt
# Multimedia's QAudioSink, which is built only there and not tested here. No header of the library
# names a type of either, so its users build against Qt Core alone.
add_library(sorvanto_audio STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AudioEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioEngine.h
  ${CMAKE_CURRENT_LIST_DIR}/AudioOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioOutput.h
  ${CMAKE_CURRENT_LIST_DIR}/AudioThread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioThread.h
  ${CMAKE_CURRENT_LIST_DIR}/ClipReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClipReader.h
  ${CMAKE_CURRENT_LIST_DIR}/LeadingSilence.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeadingSilence.h
  ${CMAKE_CURRENT_LIST_DIR}/MediaFailure.h
  ${CMAKE_CURRENT_LIST_DIR}/Mp3Decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mp3Decoder.h
  ${CMAKE_CURRENT_LIST_DIR}/PcmClip.h
  ${CMAKE_CURRENT_LIST_DIR}/SinkAudioOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SinkAudioOutput.h
  ${CMAKE_CURRENT_LIST_DIR}/SinkMailbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SinkMailbox.h
  ${CMAKE_CURRENT_LIST_DIR}/SinkStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SinkStream.h
  ${CMAKE_CURRENT_LIST_DIR}/TimeStretch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeStretch.h
  ${CMAKE_CURRENT_LIST_DIR}/StreamFormat.h
)
set_target_properties(sorvanto_audio PROPERTIES AUTOMOC ON)
target_include_directories(sorvanto_audio PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(sorvanto_audio
  PUBLIC Qt6::Core
  PRIVATE PkgConfig::MPG123 sorvanto_warnings)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  pkg_check_modules(LIBPULSE IMPORTED_TARGET libpulse)
  if(NOT LIBPULSE_FOUND)
    message(FATAL_ERROR "libpulse was not found: install libpulse-dev (the sound output plays through it)")
  endif()
  target_sources(sorvanto_audio PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PulseLibrary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PulseLibrary.h
    ${CMAKE_CURRENT_LIST_DIR}/PulseMainloop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PulseMainloop.h
    ${CMAKE_CURRENT_LIST_DIR}/PulseSinkStream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PulseSinkStream.h)
  # Its headers only: the library is loaded with the first sound (PulseLibrary.cpp).
  target_include_directories(sorvanto_audio SYSTEM PRIVATE ${LIBPULSE_INCLUDE_DIRS})
  target_link_libraries(sorvanto_audio PRIVATE ${CMAKE_DL_LIBS})
  target_compile_definitions(sorvanto_audio PRIVATE SORVANTO_HAVE_LIBPULSE=1)
else()
  find_package(Qt6 REQUIRED COMPONENTS Multimedia)
  target_sources(sorvanto_audio PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QtSinkStream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtSinkStream.h)
  target_link_libraries(sorvanto_audio PRIVATE Qt6::Multimedia)
endif()

# Slow replay stretches the decoded sound with libsonic, made for speech (Debian: libsonic-dev, which
# ships no pkg-config file).
find_path(SORVANTO_SONIC_INCLUDE_DIR sonic.h)
find_library(SORVANTO_SONIC_LIBRARY sonic)
if(NOT SORVANTO_SONIC_INCLUDE_DIR OR NOT SORVANTO_SONIC_LIBRARY)
  message(FATAL_ERROR "libsonic was not found: install libsonic-dev (slow replay time-stretches the sound with it)")
endif()
target_include_directories(sorvanto_audio SYSTEM PRIVATE ${SORVANTO_SONIC_INCLUDE_DIR})
target_link_libraries(sorvanto_audio PRIVATE ${SORVANTO_SONIC_LIBRARY})

target_link_libraries(sorvanto_platform PUBLIC sorvanto_audio)
