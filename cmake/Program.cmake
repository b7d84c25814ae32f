# Where the installed program finds its windows' part: below the prefix, and
# from the program's folder. On a multiarch system (Debian) in the folder of
# the machine's architecture whatever the prefix, so that an install below
# /usr/local and the Debian package, made from the same build, agree. When the
# program's folder cannot be read, the folder below the prefix given at
# configure time.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(LUMORA_WINDOWS_PART_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/lumora-live-assistant)
else()
  set(LUMORA_WINDOWS_PART_DIR ${CMAKE_INSTALL_LIBDIR}/lumora-live-assistant)
endif()
set(LUMORA_WINDOWS_PART_FIXED_DIR ${CMAKE_INSTALL_PREFIX}/${LUMORA_WINDOWS_PART_DIR})
file(RELATIVE_PATH LUMORA_WINDOWS_PART_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${LUMORA_WINDOWS_PART_FIXED_DIR})

# lumora_program(<name> <settings library>)
# The program in two files:
#   <name>               the start (src/app/main.cpp): loads libcurl alone,
#                        sends the release text's GET on its way, then loads
#                        and runs the windows' part;
#   <name>-windows.so    the windows' part (src/app/windowsmain.cpp): Qt, the
#                        windows, the rest of the program.
# The start finds the windows' part beside itself in the build tree, and in
# LUMORA_WINDOWS_PART_DIR once installed (LUMORA_WINDOWS_PART_FIXED_DIR when
# it cannot read its own folder). Building the start builds both.
function(lumora_program name settings)
  set(part ${name}-windows)
  add_library(${part} MODULE ${PROJECT_SOURCE_DIR}/src/app/windowsmain.cpp)
  target_link_libraries(${part} PRIVATE lumora_app ${settings})
  # Only the entry is exported; the static libraries' symbols stay inside, so
  # the module binds its own calls when it is linked, not when it is loaded.
  set_target_properties(${part} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${part} PRIVATE -Wl,--exclude-libs,ALL)
  lumora_warnings(${part})

  add_executable(${name} ${PROJECT_SOURCE_DIR}/src/app/main.cpp ${PROJECT_SOURCE_DIR}/src/app/windowspart.cpp)
  target_link_libraries(${name} PRIVATE lumora_release_address lumora_fetch ${settings}_values)
  target_compile_definitions(${name} PRIVATE LUMORA_WINDOWS_PART="${part}.so"
    LUMORA_WINDOWS_PART_FOLDER="${LUMORA_WINDOWS_PART_FROM_BIN}"
    LUMORA_WINDOWS_PART_FIXED_FOLDER="${LUMORA_WINDOWS_PART_FIXED_DIR}")
  target_compile_options(${name} PRIVATE -fno-exceptions -fno-rtti)
  target_link_options(${name} PRIVATE -Wl,--as-needed)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  add_dependencies(${name} ${part})
  lumora_warnings(${name})
endfunction()
