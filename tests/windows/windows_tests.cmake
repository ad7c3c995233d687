# The Windows side of the host has no Windows here: the cross compiler builds the program's
# resources and the probe (host/windows/windows_probe.cmake: the host's start-up and Win32 half,
# the same files the shipped host compiles, without Qt and with those resources), which the bundle
# check then reads as it reads a Windows bundle and the Wine tests run.
find_program(VTX_MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++)
find_program(VTX_MINGW_WINDRES NAMES x86_64-w64-mingw32-windres)
if(NOT VTX_MINGW_CXX OR NOT VTX_MINGW_WINDRES)
  # Refused, not skipped: without it no line of the Windows half is built or run.
  add_test(NAME windows/cross_compiler COMMAND ${CMAKE_COMMAND} -E echo "The cross compiler is missing: scripts/deps installs it")
  set_tests_properties(windows/cross_compiler PROPERTIES WILL_FAIL ON)
else()
  set(VTX_WINDOWS_RESOURCES "${CMAKE_CURRENT_BINARY_DIR}/vantorixdesk_res.o")
  set(VTX_WINDOWS_PROBE_DIR "${CMAKE_BINARY_DIR}/windows_probe")
  set(VTX_WINDOWS_TOOLS_DIR "${CMAKE_BINARY_DIR}/windows_tools")
  add_test(NAME host/windows_resources_compile
    COMMAND ${VTX_MINGW_WINDRES} -I${VTX_HOST_GENERATED_DIR} -I${CMAKE_SOURCE_DIR}/host/windows
      ${CMAKE_SOURCE_DIR}/host/windows/vantorixdesk.rc -O coff -o ${VTX_WINDOWS_RESOURCES})
  string(REPLACE ";" "," host_win32_sources "${VTX_HOST_WIN32_SOURCE_FILES}")
  add_test(NAME host/windows_probe_link
    COMMAND ${CMAKE_COMMAND} -DCXX=${VTX_MINGW_CXX} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/host
      -DHOST_SOURCES=${host_win32_sources}
      -DRESOURCES=${VTX_WINDOWS_RESOURCES} -DOUTPUT=${VTX_WINDOWS_PROBE_DIR}
      -P ${CMAKE_SOURCE_DIR}/host/windows/windows_probe.cmake)
  add_test(NAME host/windows_probe_bundle_check
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-bundle ${VTX_WINDOWS_PROBE_DIR}
      ${CMAKE_SOURCE_DIR}/host/windows/probe_layout.txt)
  set_tests_properties(host/windows_resources_compile PROPERTIES FIXTURES_SETUP vtx_windows_resources)
  set_tests_properties(host/windows_probe_link PROPERTIES
    FIXTURES_REQUIRED vtx_windows_resources FIXTURES_SETUP vtx_windows_probe)
  # The Windows sources that use Qt and the shipped entry and window, checked against this machine's Qt headers (no Qt for Windows
  # here: a check of the code's types and calls, not of a Windows build).
  set(qt_includes "")
  foreach(module Core Gui Widgets)
    get_target_property(dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir IN LISTS dirs)
      list(APPEND qt_includes -I${dir})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES qt_includes)
  add_test(NAME host/windows_qt_sources_compile
    COMMAND ${VTX_MINGW_CXX} -std=c++20 -fsyntax-only -Wall -Wextra -Werror -Wno-attributes -DUNICODE -D_UNICODE
      -I${CMAKE_SOURCE_DIR}/host -I${CMAKE_SOURCE_DIR}/host/windows ${qt_includes}
      ${CMAKE_SOURCE_DIR}/host/windows/host_platform_windows.cpp
      ${CMAKE_SOURCE_DIR}/host/windows/win32_host_window_filter.cpp
      ${CMAKE_SOURCE_DIR}/host/main.cpp ${CMAKE_SOURCE_DIR}/host/engine_window.cpp)
  # test_host checks fixture bundles made from the probe as well.
  set_tests_properties(host/windows_probe_bundle_check host/test_host PROPERTIES FIXTURES_REQUIRED vtx_windows_probe)

  add_test(NAME windows/tools_build
    COMMAND ${CMAKE_COMMAND} -DCXX=${VTX_MINGW_CXX} -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}/windows/wine
      -DPLATFORM_DIR=${CMAKE_SOURCE_DIR}/src/platform -DOUTPUT=${VTX_WINDOWS_TOOLS_DIR} -P ${CMAKE_CURRENT_SOURCE_DIR}/windows/wine/build_tools.cmake)
  set_tests_properties(windows/tools_build PROPERTIES FIXTURES_SETUP vtx_windows_tools)
  # Every source of the app library, compiled for Windows (syntax only), a few batches per unit
  # on all cores (some three CPU-minutes).
  add_test(NAME windows/library_compiles
    COMMAND ${CMAKE_COMMAND} -DCXX=${VTX_MINGW_CXX} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
      -DWORK=${CMAKE_BINARY_DIR}/windows_syntax
      -P ${CMAKE_SOURCE_DIR}/cmake/windows_syntax_check.cmake)
  set_tests_properties(windows/library_compiles PROPERTIES TIMEOUT 1200 COST 50)
endif()

# Wine runs the Windows programs: one prefix for the whole test run, made anew in the build folder
# by the first test that needs it and stopped after the last. Without Wine that first test fails,
# and every test that needs it with it.
find_program(VTX_WINE NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine /usr/libexec/wine NO_DEFAULT_PATH)
find_program(VTX_WINE NAMES wine64 wine)
find_program(VTX_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine /usr/lib64/wine /usr/libexec/wine)
set(VTX_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine_prefix")
set(VTX_WINE_ENVIRONMENT "WINEPREFIX=${VTX_WINE_PREFIX};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=;VTX_WINE=${VTX_WINE}")
add_test(NAME windows/wine_prefix
  COMMAND ${CMAKE_COMMAND} -DWINE=${VTX_WINE} -DWINESERVER=${VTX_WINESERVER} -DPREFIX=${VTX_WINE_PREFIX}
    -P ${CMAKE_SOURCE_DIR}/cmake/wine_prefix.cmake)
# Stops the prefix's server, if one still runs.
add_test(NAME windows/wine_stop COMMAND sh -c "\"$0\" -k; exit 0" ${VTX_WINESERVER})
set_tests_properties(windows/wine_prefix PROPERTIES FIXTURES_SETUP vtx_wine_prefix TIMEOUT 240)
set_tests_properties(windows/wine_stop PROPERTIES FIXTURES_CLEANUP vtx_wine_prefix ENVIRONMENT "${VTX_WINE_ENVIRONMENT}")

# The Windows tests: each starts cross-built programs under Wine. Those that change the prefix's
# registry (the desktop's DPI, the app mode) or end programs by name run one at a time.
foreach(test IN ITEMS windows/test_wine_host_entry windows/test_wine_host_window windows/test_wine_install_script
                      windows/test_wine_folder_security)
  if(TEST ${test})
    set_tests_properties(${test} PROPERTIES
      FIXTURES_REQUIRED "vtx_wine_prefix;vtx_windows_probe;vtx_windows_tools"
      ENVIRONMENT "${VTX_TEST_ENVIRONMENT};${VTX_WINE_ENVIRONMENT};VTX_WINDOWS_PROBE_DIR=${VTX_WINDOWS_PROBE_DIR};VTX_WINDOWS_TOOLS_DIR=${VTX_WINDOWS_TOOLS_DIR}"
      RESOURCE_LOCK vtx_wine_desktop)
  endif()
endforeach()

