# The Sound folder beside the program: a Korean voice per phrase, spoken by espeak-ng (see README.md).
# Target `voices` runs the generator whenever the phrase list, the generator or sorvanto-pronounce (which
# gives it the text espeak-ng speaks) changes; it is part of the default build when
# SORVANTO_GENERATE_VOICES is ON. The generator itself only remakes voices whose text changed and never
# overwrites a recording put into the folder by hand.
if(NOT DEFINED SORVANTO_SOUND_DIR)
  set(SORVANTO_SOUND_DIR "${CMAKE_BINARY_DIR}/src/ui/Sound")
endif()
if(NOT DEFINED SORVANTO_INSTALL_APPDIR)
  set(SORVANTO_INSTALL_APPDIR "lib/sorvanto")
endif()
set(SORVANTO_VOICE_JOBS "" CACHE STRING "Voices made at once (empty: one per core)")

set(_voices_generator "${CMAKE_CURRENT_LIST_DIR}/generate-voices")
set(_voices_done "${SORVANTO_SOUND_DIR}/.stamps/all")

if(SORVANTO_GENERATE_VOICES)
  foreach(_tool espeak-ng lame)
    find_program(_voices_tool_${_tool} ${_tool})
    if(NOT _voices_tool_${_tool})
      message(FATAL_ERROR "${_tool} is needed to generate the voices (Debian: apt-get install espeak-ng lame), "
                          "or configure with -DSORVANTO_GENERATE_VOICES=OFF")
    endif()
  endforeach()
  if(NOT EXISTS "${SORVANTO_PYTHON3}")
    message(FATAL_ERROR "SORVANTO_PYTHON3 (${SORVANTO_PYTHON3}) does not exist; the voice generator needs Python 3")
  endif()
endif()

set(SORVANTO_VOICES_FROM "" CACHE PATH
    "A Sound folder another build of this project made (the Linux build's, for the Windows build), copied in place of speaking the voices again")
if(SORVANTO_VOICES_FROM)
  # The voices are the same files on every system, and speaking them takes minutes.
  add_custom_command(
    OUTPUT "${_voices_done}"
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "${SORVANTO_VOICES_FROM}" "${SORVANTO_SOUND_DIR}"
    DEPENDS "${SORVANTO_VOICES_FROM}/.stamps/all"
    COMMENT "Copying the voices from ${SORVANTO_VOICES_FROM}"
    VERBATIM)
  add_custom_target(voices ALL DEPENDS "${_voices_done}")
else()
  set(_voices_jobs)
  if(SORVANTO_VOICE_JOBS)
    set(_voices_jobs -j "${SORVANTO_VOICE_JOBS}")
  endif()
  add_custom_command(
    OUTPUT "${_voices_done}"
    COMMAND "${SORVANTO_PYTHON3}" "${_voices_generator}" ${_voices_jobs} --pronounce "$<TARGET_FILE:sorvanto-pronounce>"
            "${SORVANTO_PHRASE_FILE}" "${SORVANTO_SOUND_DIR}"
    DEPENDS "${SORVANTO_PHRASE_FILE}" "${_voices_generator}" sorvanto-pronounce
    COMMENT "Speaking the phrase list into ${SORVANTO_SOUND_DIR}"
    # On the terminal, so its progress line shows while Ninja waits.
    USES_TERMINAL
    VERBATIM)
  if(SORVANTO_GENERATE_VOICES)
    add_custom_target(voices ALL DEPENDS "${_voices_done}")
  else()
    add_custom_target(voices DEPENDS "${_voices_done}")
  endif()
endif()

# Optional: with voices off and the target never built there is no folder to install.
install(DIRECTORY "${SORVANTO_SOUND_DIR}/" DESTINATION "${SORVANTO_INSTALL_APPDIR}/Sound" OPTIONAL
        PATTERN ".stamps" EXCLUDE
        PATTERN ".*.tmp" EXCLUDE)
