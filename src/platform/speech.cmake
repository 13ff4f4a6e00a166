# Speech output: espeak-ng for synthesis, PortAudio (over ALSA) for playback;
# ALSA and JACK are linked only to keep their messages off standard error.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PELLAX_SPEECH REQUIRED IMPORTED_TARGET GLOBAL espeak-ng portaudio-2.0 alsa)
target_link_libraries(pellax_model PUBLIC PkgConfig::PELLAX_SPEECH)
pkg_check_modules(PELLAX_JACK IMPORTED_TARGET GLOBAL jack)
if(PELLAX_JACK_FOUND)
  target_link_libraries(pellax_model PUBLIC PkgConfig::PELLAX_JACK)
  target_compile_definitions(pellax_model PRIVATE PELLAX_HAVE_JACK)
endif()
