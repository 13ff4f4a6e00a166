# The studio's recorded questions: the build copies the committed manifest
# and clips into both bundles (copies, never links: the reader refuses a
# link) and pins their digests into the partner's models. It never makes a
# clip (data/partner-studio/README.md).
set(studio_data ${CMAKE_SOURCE_DIR}/data/partner-studio)
set(studio_keys)
foreach(lang en vi)
  foreach(level basic developer advanced)
    foreach(n 01 02 03 04 05 06 07 08 09 10 11 12)
      list(APPEND studio_keys ${lang}-${level}-${n})
    endforeach()
  endforeach()
endforeach()
set(studio_inputs ${studio_data}/manifest.json ${studio_data}/cues.tsv)
set(studio_copies)
set(studio_out ${PELLAX_RESOURCES}/partner-studio)
foreach(name manifest.json ${studio_keys})
  if(NOT name STREQUAL "manifest.json")
    set(name ${name}.wav)
    list(APPEND studio_inputs ${studio_data}/${name})
  endif()
  add_custom_command(
    OUTPUT ${studio_out}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${studio_out}
    COMMAND ${CMAKE_COMMAND} -E copy ${studio_data}/${name} ${studio_out}/${name}
    DEPENDS ${studio_data}/${name}
    VERBATIM)
  list(APPEND studio_copies ${studio_out}/${name})
endforeach()
add_custom_target(pellax_studio_files ALL DEPENDS ${studio_copies})
add_dependencies(pellax-test-bundle pellax_studio_files)

set(studio_pins ${CMAKE_BINARY_DIR}/generated/studio_pins.cpp)
add_custom_command(
  OUTPUT ${studio_pins}
  COMMAND pellax-studio-pins ${studio_data} ${studio_pins}
  DEPENDS pellax-studio-pins ${studio_inputs}
  COMMENT "Pinning the studio's manifest and clips"
  VERBATIM)
add_library(pellax_studio_pins STATIC ${studio_pins})
target_include_directories(pellax_studio_pins PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(pellax_partner PUBLIC pellax_studio_pins)
