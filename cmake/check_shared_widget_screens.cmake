# Fails when a widget under src/widgets/shared/ includes a header of src/presentations/, naming
# file and line: the shared widgets serve the screens, and what they share with them (styles,
# texts) lives in a layer below both, and what they open of a screen comes through an opener the
# screen sets.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/source_lines.cmake")

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/widgets/shared/*.cpp"
     "${SOURCE_DIR}/src/widgets/shared/*.h")
list(SORT files)
set(found "")
foreach(f IN LISTS files)
  file(READ "${SOURCE_DIR}/src/${f}" text)
  vtx_source_lines("${text}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<](presentations/[^\">]+)[\">]")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    list(APPEND found "src/${f}:${number}: includes ${included}, a screen's header")
  endforeach()
endforeach()

if(found)
  list(LENGTH found count)
  list(JOIN found "\n  " lines)
  message(FATAL_ERROR "A shared widget includes a screen's header (${count}):\n  ${lines}")
endif()
