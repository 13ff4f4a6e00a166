# `cpack -G DEB` (or the `package` target): one Debian package of what
# `cmake --install` puts under /usr.
set(CPACK_PACKAGE_NAME pellax-tutor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bilingual English-Vietnamese tutor that runs on the device")
set(CPACK_PACKAGE_DESCRIPTION "Pellax Tutor is an on-device bilingual tutor, in English and Vietnamese, \
for working in the Quib workspace, with an animated persona, Pel. A course window holds eight lessons; \
questions are typed or spoken in English, and the answers are read aloud. Nothing goes over a network \
and nothing is stored.")
set(PELLAX_PACKAGE_MAINTAINER "Pellax Tutor maintainers <maintainers@pellax.invalid>" CACHE STRING
  "The Debian package's Maintainer field")
set(CPACK_PACKAGE_CONTACT ${PELLAX_PACKAGE_MAINTAINER})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The install runs under DESTDIR with the real prefix, so that the desktop
# entry names /usr rather than the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the tutor opens at run time, which the linked libraries do not name:
# the engines it opens on first use (platform/EngineLibraries.cpp), the
# speech synthesizer's voices, the English recognizer's model it reads from
# the system (platform/capture.cmake), ALSA's route to the desktop's sound
# server, and Qt's window-system plugins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libespeak-ng1, espeak-ng-data, libportaudio2, libasound2, \
libasound2-plugins | pipewire-alsa, libpocketsphinx3, libsphinxbase3, pocketsphinx-en-us, libsoxr0, libjack-jackd2-0 | libjack-0.125, qt6-qpa-plugins")
# The machine's faces the window falls back to for characters the bundled
# ones lack (emoji first); without them those characters show as boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji, fonts-noto-core")
include(CPack)
