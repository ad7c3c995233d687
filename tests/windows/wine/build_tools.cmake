# Builds the stand-ins that the Windows tests start under Wine, with the cross compiler, each one
# program of its own with the compiler's runtime linked in:
#   wine_start.exe         starts a command line given as UTF-16 code units (a console program)
#   standin_program.exe    the running app during a self-update
#   standin_installer.exe  the downloaded installer
#   folder_security_check.exe  the data folder's access rules on a prepared folder
#   cmake -DCXX=<mingw g++> -DSOURCE_DIR=<this folder> -DPLATFORM_DIR=<src/platform> -DOUTPUT=<folder>
#         -P build_tools.cmake
foreach(required CXX SOURCE_DIR PLATFORM_DIR OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "build_tools.cmake needs -D${required}=...")
  endif()
endforeach()
file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
set(flags -std=c++20 -Wall -Wextra -Werror -DUNICODE -D_UNICODE -municode -static)
# All at once: each is one compilation of a few seconds.
execute_process(
  COMMAND "${CXX}" ${flags} "${SOURCE_DIR}/wine_start.cpp" -o "${OUTPUT}/wine_start.exe"
  COMMAND "${CXX}" ${flags} -mwindows "${SOURCE_DIR}/standin_program.cpp" -o "${OUTPUT}/standin_program.exe"
  COMMAND "${CXX}" ${flags} -mwindows "${SOURCE_DIR}/standin_installer.cpp" -o "${OUTPUT}/standin_installer.exe"
  COMMAND "${CXX}" ${flags} "-I${PLATFORM_DIR}/windows" "${SOURCE_DIR}/folder_security_check.cpp"
    "${PLATFORM_DIR}/windows/folder_security_win32.cpp" -ladvapi32 -o "${OUTPUT}/folder_security_check.exe"
  COMMAND_ERROR_IS_FATAL ANY)
