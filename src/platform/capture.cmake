# Voice input: PortAudio capture (opened as speech.cmake says), PocketSphinx with
# Debian's en-us model for English recognition, libsoxr to bring the audio to
# the recognizer's 16 kHz.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PELLAX_CAPTURE REQUIRED IMPORTED_TARGET GLOBAL pocketsphinx sphinxbase soxr portaudio-2.0)
# Debian's pocketsphinx.pc names /usr/include/sphinxbase, which the package
# does not install (its headers are under the multiarch folder, also named).
get_target_property(capture_includes PkgConfig::PELLAX_CAPTURE INTERFACE_INCLUDE_DIRECTORIES)
set(capture_existing)
foreach(dir ${capture_includes})
  if(EXISTS ${dir})
    list(APPEND capture_existing ${dir})
  endif()
endforeach()
target_include_directories(pellax_platform PUBLIC ${capture_existing})
pellax_engine_soname(POCKETSPHINX pocketsphinx)
pellax_engine_soname(SPHINXBASE sphinxbase)
pellax_engine_soname(SOXR soxr)

set(PELLAX_SPHINX_MODEL /usr/share/pocketsphinx/model/en-us CACHE PATH
  "Folder of the en-us acoustic model (en-us/), its dictionary and its general language model")
foreach(file en-us/mdef cmudict-en-us.dict en-us.lm.bin)
  if(NOT EXISTS ${PELLAX_SPHINX_MODEL}/${file})
    message(WARNING "${PELLAX_SPHINX_MODEL}/${file} is missing: English voice input will report itself restricted")
  endif()
endforeach()
target_compile_definitions(pellax_platform PRIVATE PELLAX_SPHINX_MODEL="${PELLAX_SPHINX_MODEL}")

# The recognizer's grammar, language model and dictionary, made from the
# tutor's own texts at build time and laid into the bundle.
add_executable(pellax-speech-vocab ${CMAKE_SOURCE_DIR}/tools/speech_vocab.cpp)
# It reads the texts of every room up to the tutor conversation.
target_link_libraries(pellax-speech-vocab PRIVATE pellax_tutor)
target_include_directories(pellax-speech-vocab PRIVATE ${CMAKE_SOURCE_DIR}/src)

# The lessons as data/ lists them (data/ is configured before the rooms).
if(NOT PELLAX_LESSONS)
  message(FATAL_ERROR "data/CMakeLists.txt lists the lessons before the rooms are made")
endif()
set(speech_lessons ${PELLAX_LESSONS})
set(speech_dir ${PELLAX_RESOURCES}/speech)
set(speech_outputs ${speech_dir}/course.gram ${speech_dir}/shift.gram ${speech_dir}/tutor.arpa ${speech_dir}/tutor.dict
  ${speech_dir}/grammar.dict ${speech_dir}/dictation.dict ${speech_dir}/words.txt)
add_custom_command(
  OUTPUT ${speech_outputs}
  COMMAND pellax-speech-vocab ${speech_dir} ${PELLAX_SPHINX_MODEL}/cmudict-en-us.dict
    ${PELLAX_SPHINX_MODEL}/en-us.lm.bin ${CMAKE_SOURCE_DIR}/data/partner/cases.json ${speech_lessons}
  DEPENDS pellax-speech-vocab ${CMAKE_SOURCE_DIR}/data/partner/cases.json ${speech_lessons}
  COMMENT "Building the English recognizer's grammar, language model and dictionary"
  VERBATIM)
add_custom_target(pellax-speech ALL DEPENDS ${speech_outputs})
