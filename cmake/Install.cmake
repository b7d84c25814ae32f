# What `cmake --install` puts besides the program (installed by src/app):
# its menu entry and its icon, where freedesktop.org desktops look for them.
include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/lumora-live-assistant.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/lumora-live-assistant.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/lumora-live-assistant-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME lumora-live-assistant.png)
endforeach()
