# The Debian package, built by CPack (scripts/package). Its dependencies are derived, not listed by hand:
# dpkg-shlibdeps adds the linked libraries, and cmake/QuelmarkDebianDepends.cmake (run by cpack) adds
# the packages holding the QML modules and font files the screens load at run time. Only what C++ loads
# by name (speech engines, the Wayland platform, certificates for HTTPS) is named below.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelmark)
set(CPACK_PACKAGE_VENDOR "The Quelmark developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${QUELMARK_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text checker that works with a hosted language model")
set(CPACK_PACKAGE_DESCRIPTION
"Quelmark checks a text of up to 1000 characters with a hosted language model,
marks every mistake with a one-line reason and lets you accept or reject each
one. The corrected text can then be translated, given another style or tone,
summarised, expanded, rewritten, analysed, copied, shared or read aloud. Every
result is kept in a local history.
.
The package holds the desktop application and quelmark-cli, which runs the
same checks and tools from a terminal. Checking needs an API key of the
language model service; the text being checked is sent to that service.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME quelmark)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUELMARK_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Reading aloud needs one speech engine: flite works everywhere, speech-dispatcher gives the desktop's
# own voices. HTTPS to the language model service needs the certificate store.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-speech-flite-plugin | qt6-speech-speechd-plugin, ca-certificates")
# Wayland sessions without XWayland, the desktop's voices, fonts for answers in many scripts, and a
# spelling dictionary for checks without a key (any other hunspell-* package serves its language).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-wayland, qt6-speech-speechd-plugin, fonts-noto-core, fonts-noto-cjk, fonts-noto-color-emoji, hunspell-en-us | hunspell-dictionary")

# Handed to the dependency script that cpack runs.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/QuelmarkDebianDepends.cmake)
set(CPACK_QUELMARK_QML_SOURCES_DIR ${PROJECT_SOURCE_DIR}/src)
set(CPACK_QUELMARK_SYSTEM_QML_DIR ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_QML})
# The style is chosen in C++, not by an import.
set(CPACK_QUELMARK_EXTRA_QML_MODULES QtQuick.Controls.Basic)

include(CPack)
