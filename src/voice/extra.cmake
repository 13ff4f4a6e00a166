# The resampler of Vietnamese answers (16 kHz for the recognizer program).
find_path(SOXR_INCLUDE_DIR soxr.h REQUIRED)
# Opened on first use, as the platform's engines are.
target_include_directories(pellax_model PRIVATE ${SOXR_INCLUDE_DIR})

# The digest the recognizer program beside the tutor must have, pinned at
# build time: by default the built stand-in's, or a real recognizer's when
# this is set. Nothing at run time changes it.
set(PELLAX_RECOGNIZER_SHA256 "" CACHE STRING
  "SHA-256 (64 hex digits) of the Vietnamese recognizer program to pin; empty pins the built stand-in")
if(PELLAX_RECOGNIZER_SHA256 AND NOT PELLAX_RECOGNIZER_SHA256 MATCHES "^[0-9a-fA-F]+$")
  message(FATAL_ERROR "PELLAX_RECOGNIZER_SHA256 must be 64 hexadecimal digits")
endif()
string(LENGTH "${PELLAX_RECOGNIZER_SHA256}" pin_length)
if(PELLAX_RECOGNIZER_SHA256 AND NOT pin_length EQUAL 64)
  message(FATAL_ERROR "PELLAX_RECOGNIZER_SHA256 must be 64 hexadecimal digits")
endif()
set(recognizer_pin ${CMAKE_BINARY_DIR}/generated/recognizer_pin.cpp)
add_custom_command(
  OUTPUT ${recognizer_pin}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:pellax-ears-vi> -DDIGEST=${PELLAX_RECOGNIZER_SHA256}
    -DOUTPUT=${recognizer_pin} -P ${CMAKE_CURRENT_SOURCE_DIR}/recognizer_pin.cmake
  DEPENDS pellax-ears-vi ${CMAKE_CURRENT_SOURCE_DIR}/recognizer_pin.cmake
  COMMENT "Pinning the recognizer program's digest"
  VERBATIM)
add_library(pellax_recognizer_pin STATIC ${recognizer_pin})
target_include_directories(pellax_recognizer_pin PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(pellax_model PUBLIC pellax_recognizer_pin)
