# `cmake --install`: the bundle a learner runs (the pellax-bundle target's
# content: the tutor, its host beside it as the launch guard requires, and
# Contents/Resources, which the tutor finds beside its own folder) under one
# folder of the prefix, and what a desktop needs to list and start it under
# share/. Nothing is written outside the prefix.
set(PELLAX_APP_ID org.pellax.tutor)
set(PELLAX_INSTALL_BUNDLE lib/pellax/Pellax.app)
# No licence has been granted for the tutor's own code: the metadata says so
# rather than claim one.
set(PELLAX_PROJECT_LICENSE LicenseRef-proprietary)
# The day the project's version was released; moves with it.
set(PELLAX_RELEASE_DATE 2027-01-01)

install(TARGETS pellax-tutor pellax-quib-desktop RUNTIME DESTINATION ${PELLAX_INSTALL_BUNDLE}/Contents/MacOS)
install(DIRECTORY ${PELLAX_RESOURCES}/ DESTINATION ${PELLAX_INSTALL_BUNDLE}/Contents/Resources)

# The icon theme's sizes, drawn from the window icon's own drawing.
add_executable(pellax-desktop-icons ${CMAKE_SOURCE_DIR}/tools/desktop_icons.cpp ${CMAKE_SOURCE_DIR}/src/app/TutorIcon.cpp)
target_link_libraries(pellax-desktop-icons PRIVATE pellax_persona_gui)
# The shell's icon source compiles here with what it does in the shell.
pellax_room_includes(pellax-desktop-icons ROOMS app LINKS pellax_persona_gui)
set(icon_sizes 16 22 24 32 48 64 128 256 512)
set(icon_folder ${CMAKE_BINARY_DIR}/desktop/hicolor)
set(icon_files)
foreach(size ${icon_sizes})
  list(APPEND icon_files ${icon_folder}/${size}x${size}/apps/${PELLAX_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND pellax-desktop-icons ${icon_folder} ${PELLAX_APP_ID} ${icon_sizes}
  DEPENDS pellax-desktop-icons
  COMMENT "Drawing the desktop's icons"
  VERBATIM)
add_custom_target(pellax_desktop_icons ALL DEPENDS ${icon_files})
foreach(size ${icon_sizes})
  install(FILES ${icon_folder}/${size}x${size}/apps/${PELLAX_APP_ID}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

configure_file(${CMAKE_SOURCE_DIR}/packaging/${PELLAX_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/desktop/${PELLAX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${PELLAX_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The desktop entry names the installed host by its absolute path, which is
# known only at install time (cmake/DesktopEntry.cmake).
install(CODE "
  set(PELLAX_DESKTOP_TEMPLATE \"${CMAKE_SOURCE_DIR}/packaging/${PELLAX_APP_ID}.desktop.in\")
  set(PELLAX_DESKTOP_STAGED \"${CMAKE_BINARY_DIR}/desktop/${PELLAX_APP_ID}.desktop\")
  set(PELLAX_APP_ID \"${PELLAX_APP_ID}\")
  set(PELLAX_HOST_DESTINATION \"${PELLAX_INSTALL_BUNDLE}/Contents/MacOS/pellax-quib-desktop\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/DesktopEntry.cmake\")
")

include(${CMAKE_SOURCE_DIR}/cmake/Package.cmake)

# Installs into a scratch root, from the package and from a prefix of the
# learner's choosing, checks what lands there and runs the installed bundle.
# Only the plain build is packaged: a sanitized one is never shipped.
if(PELLAX_TESTS AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  add_test(NAME install_check
    COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install_check.sh ${CMAKE_BINARY_DIR} ${PELLAX_APP_ID})
  set_tests_properties(install_check PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endif()
# The README's Install on a fresh machine: scripts/package installs the
# build's packages first and configures a build of only what is packaged.
if(PELLAX_TESTS)
  add_test(NAME package_script_check COMMAND ${CMAKE_SOURCE_DIR}/tests/install/package_script_check.sh ${CMAKE_SOURCE_DIR})
  set_tests_properties(package_script_check PROPERTIES TIMEOUT 300)
endif()
