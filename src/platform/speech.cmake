# The run-time name (SONAME) of an engine library, which the tutor opens by
# that name on first use.
function(pellax_engine_soname key library)
  find_library(PELLAX_LIBRARY_${key} NAMES ${library} REQUIRED)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${PELLAX_LIBRARY_${key}} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  string(REGEX MATCH "SONAME[ \t]+([^ \t\n]+)" found "${dump}")
  if(failed OR NOT found)
    message(FATAL_ERROR "no run-time name in ${PELLAX_LIBRARY_${key}}")
  endif()
  target_compile_definitions(pellax_platform PRIVATE PELLAX_SONAME_${key}="${CMAKE_MATCH_1}")
endfunction()

# Speech output: espeak-ng for synthesis, PortAudio (over ALSA) for playback;
# ALSA and JACK are called only to keep their messages off standard error.
# The engines are opened on first use (EngineLibraries.cpp), so only their
# headers and run-time names are taken here.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PELLAX_SPEECH REQUIRED IMPORTED_TARGET GLOBAL espeak-ng portaudio-2.0 alsa)
target_include_directories(pellax_platform PUBLIC ${PELLAX_SPEECH_INCLUDE_DIRS})
target_link_libraries(pellax_platform PUBLIC ${CMAKE_DL_LIBS})
pellax_engine_soname(ESPEAK espeak-ng)
pellax_engine_soname(PORTAUDIO portaudio)
pellax_engine_soname(ALSA asound)
pkg_check_modules(PELLAX_JACK IMPORTED_TARGET GLOBAL jack)
if(PELLAX_JACK_FOUND)
  target_include_directories(pellax_platform PUBLIC ${PELLAX_JACK_INCLUDE_DIRS})
  target_compile_definitions(pellax_platform PRIVATE PELLAX_HAVE_JACK)
  pellax_engine_soname(JACK jack)
endif()
