# Makes the Wine prefix that the Windows tests of one test run share, anew, in PREFIX: Windows'
# folders and registry, no Mono or Gecko (nothing is offered or fetched), and windows without a
# display (the null graphics driver). Fails when Wine is missing.
#   cmake -DWINE=<wine64 loader> -DWINESERVER=<wineserver> -DPREFIX=<folder> -P wine_prefix.cmake
if(NOT WINE OR NOT EXISTS "${WINE}" OR NOT WINESERVER OR NOT EXISTS "${WINESERVER}")
  message(FATAL_ERROR "Wine is not installed (wine64 and its wineserver); scripts/deps installs it")
endif()
if(NOT PREFIX)
  message(FATAL_ERROR "wine_prefix.cmake needs -DPREFIX=...")
endif()

set(ENV{WINEPREFIX} "${PREFIX}")
set(ENV{WINEDEBUG} "-all")
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")
# A server left from an earlier run of this prefix would keep the old registry in memory.
execute_process(COMMAND "${WINESERVER}" -k OUTPUT_QUIET ERROR_QUIET)
execute_process(COMMAND "${WINESERVER}" -w OUTPUT_QUIET ERROR_QUIET)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${WINE}" wineboot --init RESULT_VARIABLE booted OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT booted EQUAL 0)
  message(FATAL_ERROR "wineboot could not make the prefix ${PREFIX} (exit ${booted}):\n${said}")
endif()
execute_process(COMMAND "${WINE}" reg add "HKCU\\Software\\Wine\\Drivers" /v Graphics /t REG_SZ /d null /f
  RESULT_VARIABLE set OUTPUT_QUIET ERROR_QUIET)
if(NOT set EQUAL 0)
  message(FATAL_ERROR "Could not choose Wine's null graphics driver (exit ${set})")
endif()
execute_process(COMMAND "${WINESERVER}" -w)
if(NOT EXISTS "${PREFIX}/drive_c/windows/system32/cmd.exe")
  message(FATAL_ERROR "The prefix ${PREFIX} has no command processor")
endif()
message(STATUS "Wine prefix ready: ${PREFIX}")
