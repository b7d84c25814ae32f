# The Debian package, made from the build tree with `cpack -G DEB`:
# lumora-live-assistant_<version>_<arch>.deb, holding what `cmake --install`
# puts below the prefix, under /usr. Its Depends are the libraries the
# installed files load (found by dpkg-shlibdeps) and the packages the program
# needs besides them, so that `apt install ./<file>` brings everything.
set(LUMORA_PACKAGE_MAINTAINER "Lumora Live Assistant developers <developers@lumora.example>"
  CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumora-live-assistant)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop helper for viewers of the Lumora and Zentra live-streaming platforms")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Jump into live rooms by room number; open room, profile, guild and\n"
  "follow-list pages in the default browser; read the short notes kept for\n"
  "the entries of the room and player lists; copy addresses and in-room chat\n"
  "words to the clipboard; and learn when a newer release has been published.\n"
  "The program speaks Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUMORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Besides the libraries: Qt's X11 platform plugin, Qt's own texts in Chinese
# (src/desktop/language.cpp), the faces that draw the layouts' faces, and the
# browser opener.
set(lumora_package_needs
  qt6-qpa-plugins qt6-translations-l10n
  fonts-arphic-uming fonts-arphic-gbsn00lp fonts-wqy-zenhei fonts-wqy-microhei)
if(LUMORA_URL_OPENER STREQUAL "xdg-open")
  list(APPEND lumora_package_needs xdg-utils)
endif()
list(JOIN lumora_package_needs ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

include(CPack)
