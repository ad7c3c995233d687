# Fails when a file under src/ includes a folder of a layer above its own, naming file and line.
# The folders are layers; a row reads "files under <folder> never include <folders>".
# The ground (core) uses Qt and the standard library only: nothing else of the app.
# Only src/app may include src/app.
set(rules
  "core:data,functions,controllers,widgets,presentations,app,platform,constants,l10n"
  "data:controllers,presentations,widgets,app"
  "functions:controllers,presentations,widgets,app"
  "controllers:presentations,widgets,app"
  "widgets/base:controllers,presentations,app"
  "widgets:app"
  "presentations:app"
  "platform:app"
  "constants:app"
  "l10n:app")

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h")
list(SORT files)
set(found "")
foreach(f IN LISTS files)
  # The most specific row whose folder holds the file.
  set(forbidden "")
  set(matched "")
  foreach(rule IN LISTS rules)
    string(REPLACE ":" ";" parts "${rule}")
    list(GET parts 0 folder)
    list(GET parts 1 banned)
    string(LENGTH "${folder}" length)
    string(LENGTH "${matched}" matchedLength)
    string(FIND "${f}" "${folder}/" at)
    if(at EQUAL 0 AND length GREATER matchedLength)
      set(matched "${folder}")
      string(REPLACE "," ";" forbidden "${banned}")
    endif()
  endforeach()
  if(NOT forbidden)
    continue()
  endif()

  # One list entry per line: characters that would split or join list entries go first.
  file(READ "${SOURCE_DIR}/src/${f}" text)
  string(REGEX REPLACE "[][;\\]" " " text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    foreach(layer IN LISTS forbidden)
      string(FIND "${included}" "${layer}/" at)
      if(at EQUAL 0)
        list(APPEND found "src/${f}:${number}: ${matched}/ includes ${included}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(found)
  list(JOIN found "\n  " lines)
  message(FATAL_ERROR "A file includes a layer above its own:\n  ${lines}")
endif()
