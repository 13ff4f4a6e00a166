# Run at install time (cmake_install.cmake includes it): the desktop entry
# starts the installed host by its absolute path, so the path is known only
# once the prefix is (`cmake --install --prefix`, or the package's /usr).
# Set by the caller: PELLAX_DESKTOP_TEMPLATE, PELLAX_DESKTOP_STAGED,
# PELLAX_APP_ID, PELLAX_HOST_DESTINATION (relative to the prefix).
set(prefix "${CMAKE_INSTALL_PREFIX}")
if(NOT IS_ABSOLUTE "${prefix}")
  get_filename_component(prefix "${prefix}" ABSOLUTE)
endif()
cmake_path(APPEND prefix "${PELLAX_HOST_DESTINATION}" OUTPUT_VARIABLE host)
cmake_path(NORMAL_PATH host)
if(host MATCHES "[\r\n]")
  message(FATAL_ERROR "a desktop entry cannot start a program whose path holds a line break: ${host}")
endif()

# Exec's own quoting: a path with a reserved character is quoted, and inside
# the quotes ", `, $ and \ are escaped; % is always doubled.
set(exec "${host}")
string(REPLACE "%" "%%" exec "${exec}")
if(exec MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
# Then the key file's own escape for a backslash in any value.
string(REPLACE "\\" "\\\\" PELLAX_DESKTOP_EXEC "${exec}")

configure_file("${PELLAX_DESKTOP_TEMPLATE}" "${PELLAX_DESKTOP_STAGED}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  FILES "${PELLAX_DESKTOP_STAGED}")
# Not left behind: a later install by another user would have to replace it.
file(REMOVE "${PELLAX_DESKTOP_STAGED}")
