# Builds the Windows probe with the cross compiler: the host's start-up and Win32 half without Qt
# (HOST_SOURCES, the files the shipped host compiles, joined with ","), around the test program's
# bare window, linked with the program's resource object, into OUTPUT/vantorixdesk.exe; a stand-in
# app library in OUTPUT/data/libapp.dll; and the compiler's runtime DLLs beside the program, as a
# Windows bundle holds them.
#   cmake -DCXX=<mingw g++> -DSOURCE_DIR=<host/> -DHOST_SOURCES=<a.cpp,b.cpp> -DRESOURCES=<object from windres>
#         -DOUTPUT=<folder> -P windows_probe.cmake
foreach(required CXX SOURCE_DIR HOST_SOURCES RESOURCES OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "windows_probe.cmake needs -D${required}=...")
  endif()
endforeach()
string(REPLACE "," ";" host_sources "${HOST_SOURCES}")

file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}/data")
set(flags -std=c++20 -Wall -Wextra -Werror -DUNICODE -D_UNICODE)

execute_process(
  COMMAND "${CXX}" ${flags} -municode -mwindows "-I${SOURCE_DIR}" "-I${SOURCE_DIR}/windows"
    "${SOURCE_DIR}/windows/windows_probe_main.cpp" ${host_sources} "${RESOURCES}"
    # shell32 before the rest: CommandLineToArgvW is also in shcore, which Windows 7 lacks.
    -lshell32 -ldwmapi -lole32 -ladvapi32
    -o "${OUTPUT}/vantorixdesk.exe"
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND "${CXX}" ${flags} -shared "-I${SOURCE_DIR}/windows" "${SOURCE_DIR}/windows/windows_probe_app.cpp"
    -lole32 -lgdi32 -luser32 -o "${OUTPUT}/data/libapp.dll"
  COMMAND_ERROR_IS_FATAL ANY)

foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND "${CXX}" -print-file-name=${runtime}
    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "The cross compiler has no ${runtime}")
  endif()
  file(COPY "${found}" DESTINATION "${OUTPUT}")
endforeach()
