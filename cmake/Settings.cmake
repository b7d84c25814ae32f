# Values compiled into the program. Change them at configure time, e.g.
#   cmake --preset default -DLUMORA_WEB_HOST=www.example.org
set(LUMORA_WEB_HOST "www.lumora.example" CACHE STRING "Web host of the Lumora platform (home, room, profile, guild and follows pages)")
set(LUMORA_SECOND_WEB_HOST "www.zentra.example" CACHE STRING "Web host of the second platform, Zentra")
set(LUMORA_KUAISHOU_HOST "live.kuaishou.com" CACHE STRING "Web host of the quick link \"1、快手直播\"")
set(LUMORA_HUYA_HOST "www.huya.com" CACHE STRING "Web host of the quick link \"2、虎牙直播\"")
set(LUMORA_QIQI_HOST "www.qiqi.example" CACHE STRING "Web host of the quick link \"4、齐齐直播\"")
set(LUMORA_HAIXIU_HOST "www.haixiu.example" CACHE STRING "Web host of the quick link \"5、嗨秀秀场\" and of the persons' pages after it")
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
set(LUMORA_CLIPBOARD_HANDOVER_TIMEOUT_MS 2000 CACHE STRING "Program end: longest wait for the clipboard manager to take a copy of the clipboard, in ms")

# lumora_settings_library(<name> [<LUMORA_VARIABLE> <value>]...)
# A library holding Settings::compiledIn() with the values above, or with the
# values given here in their place (the end-to-end test builds the program
# against its own servers). Each library gets its own generated header.
function(lumora_settings_library name)
  set(overrides ${ARGN})
  while(overrides)
    list(POP_FRONT overrides variable value)
    set(${variable} "${value}")
  endwhile()
  set(dir ${PROJECT_BINARY_DIR}/generated/${name})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/compiledsettings.h.in ${dir}/lumora/compiledsettings.h @ONLY)
  # The values as macros, and the fetch's bounds made of them
  # (src/settings/fetchlimits.h), for the program's start (no Qt there).
  add_library(${name}_values INTERFACE)
  target_include_directories(${name}_values INTERFACE ${dir})
  target_link_libraries(${name}_values INTERFACE lumora_fetch)
  add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/src/settings/settings.cpp)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${name}_values Qt6::Core)
  lumora_warnings(${name})
endfunction()
