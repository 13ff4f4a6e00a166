# A room compiles with only its own folder and the rooms below it on its
# include path: a probe that includes one header is compiled (syntax only)
# with the flags the build gives a source of the room's library, taken from
# compile_commands.json, and each case says whether it must compile. A probe
# that must not compile fails for the missing header alone.
# Usage: cmake -DCOMMANDS=compile_commands.json -DWORK=dir -P room_includes.cmake

# The library whose flags the probe takes (a room's models pellax_<room>, its
# widgets pellax_<room>_gui), the header it includes, and whether it compiles
# or fails.
set(cases
  "pellax_course|platform/Text.h|compiles"
  "pellax_course|course/LanguagePack.h|compiles"
  "pellax_course|tutor/Session.h|fails"
  "pellax_course|voice/Listener.h|fails"
  "pellax_publish|course/LanguagePack.h|fails"
  "pellax_drills|partner/PartnerSession.h|fails"
  "pellax_window|tutor/Session.h|fails"
  "pellax_window_gui|tutor/Session.h|compiles"
  "pellax_kit_gui|persona/gui/Avatar.h|fails"
  # A model sees no widget, not even its own room's; its widgets do.
  "pellax_partner|partner/gui/PartnerButtons.h|fails"
  "pellax_partner|persona/gui/Avatar.h|fails"
  "pellax_partner|persona/PartnerCoaching.h|compiles"
  "pellax_partner_gui|partner/gui/PartnerButtons.h|compiles"
  "pellax_partner_gui|persona/gui/Avatar.h|compiles"
  "pellax_persona|persona/gui/Avatar.h|fails"
  "pellax_platform|platform/gui/Fonts.h|fails"
  # The checks' lowest layer sees the platform alone; the suites every room
  # but the course window and the shell; the shell every room.
  "pellax_checks_support|platform/Text.h|compiles"
  "pellax_checks_support|course/LanguagePack.h|fails"
  "pellax_checks|tutor/Session.h|compiles"
  "pellax_checks|partner/gui/PartnerButtons.h|compiles"
  "pellax_checks|window/QuibReader.h|fails"
  "pellax_checks|window/gui/TutorView.h|fails"
  "pellax_checks|app/TutorApp.h|fails"
  "pellax_app|window/gui/TutorView.h|compiles"
  "pellax_app|checks/Checks.h|compiles"
  "pellax-tutor-icon|window/gui/TutorView.h|fails"
)

foreach(variable COMMANDS WORK)
  if(NOT ${variable})
    message(FATAL_ERROR "room_includes.cmake needs -D${variable}=")
  endif()
endforeach()
# One list element per line: brackets and semicolons, which a CMake list
# would read as its own, are held aside and put back in the command.
string(ASCII 1 held_backslash)
string(ASCII 2 held_open)
string(ASCII 3 held_close)
string(ASCII 4 held_semicolon)
file(READ ${COMMANDS} content)
string(REPLACE "[" "${held_open}" content "${content}")
string(REPLACE "]" "${held_close}" content "${content}")
string(REPLACE ";" "${held_semicolon}" content "${content}")
string(REPLACE "\n" ";" lines "${content}")
if(NOT lines)
  message(FATAL_ERROR "read nothing from ${COMMANDS}")
endif()
file(MAKE_DIRECTORY ${WORK})

# The directory and the command of the first source compiled with
# `library`'s include folder (build/rooms/<library>), with the object,
# dependency and source arguments dropped.
function(room_command library out_directory out_arguments)
  set(directory)
  set(command)
  foreach(line IN LISTS lines)
    if(line MATCHES "^  \"directory\": \"(.*)\",?$")
      set(directory ${CMAKE_MATCH_1})
    elseif(line MATCHES "^  \"command\": \"(.*)\",?$")
      set(command ${CMAKE_MATCH_1})
    elseif(line MATCHES "^  \"file\": " AND command MATCHES "/rooms/${library}( |\\\\|$)")
      # JSON's escapes of a command line: \\ and \".
      string(REPLACE "\\\\" "${held_backslash}" command "${command}")
      string(REPLACE "\\\"" "\"" command "${command}")
      string(REPLACE "${held_backslash}" "\\" command "${command}")
      string(REPLACE "${held_open}" "[" command "${command}")
      string(REPLACE "${held_close}" "]" command "${command}")
      string(REPLACE "${held_semicolon}" "\\;" command "${command}")
      separate_arguments(arguments UNIX_COMMAND "${command}")
      set(kept)
      set(skip FALSE)
      foreach(argument IN LISTS arguments)
        if(skip)
          set(skip FALSE)
        elseif(argument MATCHES "^-(o|c|MT|MF|MQ)$")
          set(skip TRUE)
        elseif(NOT argument MATCHES "^-(MD|MMD)$")
          list(APPEND kept "${argument}")
        endif()
      endforeach()
      set(${out_directory} ${directory} PARENT_SCOPE)
      set(${out_arguments} "${kept}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no source of ${library} in ${COMMANDS}")
endfunction()

set(failed 0)
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 library)
  list(GET fields 1 header)
  list(GET fields 2 expected)
  room_command(${library} directory arguments)
  math(EXPR n "${n} + 1")
  set(probe ${WORK}/probe_${n}.cpp)
  file(WRITE ${probe} "#include \"${header}\"\n")
  execute_process(COMMAND ${arguments} -fsyntax-only ${probe}
    WORKING_DIRECTORY ${directory} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "compiles" AND result EQUAL 0)
    message(STATUS "${library} includes ${header}: compiles")
  elseif(expected STREQUAL "fails" AND NOT result EQUAL 0 AND (output MATCHES "${header}: No such file or directory" OR output MATCHES "'${header}' file not found"))
    message(STATUS "${library} includes ${header}: fails to compile, as it must")
  else()
    message("${library} includes ${header}: expected it ${expected}, the compiler said (${result}):\n${output}")
    set(failed 1)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "an include against the order of the rooms compiled, or an allowed one did not")
endif()
