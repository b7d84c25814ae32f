# Values compiled into the program. Change them at configure time, e.g.
#   cmake --preset default -DLUMORA_WEB_HOST=www.example.org
set(LUMORA_WEB_HOST "www.lumora.example" CACHE STRING "Web host of the Lumora platform (home, room, profile, guild and follows pages)")
set(LUMORA_SECOND_WEB_HOST "www.zentra.example" CACHE STRING "Web host of the second platform, Zentra")
set(LUMORA_UPDATE_HOST "update.lumora.example" CACHE STRING "Host of the update server that publishes the release text (port 8090)")
set(LUMORA_INSTALLER_URL "http://download.lumora.example/softab/LumoraAssistantSetup.exe" CACHE STRING "Installer opened when the automatic update prompt is accepted")
set(LUMORA_SHARE_PAGE_URL "https://share.lumora.example/s/lumora-assistant" CACHE STRING "Share page opened when the manual update prompt is accepted")
set(LUMORA_ADMIN_CODE "lumora-admin-696" CACHE STRING "Text that, typed into the address box, opens the widest layout")
set(LUMORA_SUPPORT_NAME "Vireo技术支持中心" CACHE STRING "Caption of the support labels")
set(LUMORA_URL_OPENER "xdg-open" CACHE STRING "Program that opens an address in the default browser")
set(LUMORA_FETCH_CONNECT_TIMEOUT_MS 10000 CACHE STRING "Release-text fetch: longest wait for name look-up and connection, in ms")
set(LUMORA_FETCH_TOTAL_TIMEOUT_MS 30000 CACHE STRING "Release-text fetch: longest wait for the whole transfer, in ms; start-up waits at most this long")
set(LUMORA_FETCH_MAX_BYTES 65536 CACHE STRING "Release-text fetch: the body is cut off after this many bytes")
set(LUMORA_FETCH_MAX_REDIRECTS 10 CACHE STRING "Release-text fetch: redirects followed before giving up")

set(_lumora_settings_header ${CMAKE_BINARY_DIR}/generated/lumora/compiledsettings.h)
configure_file(${CMAKE_SOURCE_DIR}/cmake/compiledsettings.h.in ${_lumora_settings_header} @ONLY)
