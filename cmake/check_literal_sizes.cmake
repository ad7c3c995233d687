# Fails when a screen under src/presentations/ sizes a widget with a literal number, naming file
# and line: a fixed, minimum or maximum size, a layout's margins or spacing, a spacer, a QSize, or
# a pixel length in a style sheet. Sizes come from the spacing roles (AppSpacing) and the kit's and
# the screens' style structs (a struct member's default is where a size is written). Zero is no
# size; the allowance holds what no role names: the hairline (1px).
# The folders below still hold literal sizes and are passed over; a folder leaves the list as its
# sizes move, and the list only shrinks.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/source_lines.cmake")
set(pending_folders
  )
set(allowed_pixel_lengths 1)

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/presentations/*.cpp"
     "${SOURCE_DIR}/src/presentations/*.h")
foreach(folder IN LISTS pending_folders)
  list(FILTER files EXCLUDE REGEX "^${folder}/")
endforeach()
list(SORT files)

set(found "")
foreach(f IN LISTS files)
  file(READ "${SOURCE_DIR}/src/${f}" text)
  vtx_source_lines("${text}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*//")
      continue()
    endif()
    # A sizing call whose arguments hold a number other than zero once names are taken out.
    string(REGEX MATCHALL "(setFixed(Size|Width|Height)|set(Minimum|Maximum)(Size|Width|Height)|setContentsMargins|setSpacing|add(Spacing|Strut)|QSize)[ \t]*\\([^()]*\\)"
           calls "${line}")
    foreach(call IN LISTS calls)
      string(REGEX REPLACE "^[A-Za-z]+[ \t]*\\(" "" arguments "${call}")
      string(REGEX REPLACE "[A-Za-z_][A-Za-z_0-9:]*" "" arguments "${arguments}")
      if(arguments MATCHES "[1-9]")
        list(APPEND found "src/${f}:${number}: ${call}")
      endif()
    endforeach()
    # A pixel length in a style sheet; a placeholder filled by .arg() (`%2px`) is none.
    string(REGEX MATCHALL "(^|[^%0-9])[0-9]+px" lengths "${line}")
    foreach(length IN LISTS lengths)
      string(REGEX REPLACE "^[^0-9]*([0-9]+)px$" "\\1" value "${length}")
      math(EXPR value "${value}")
      if(NOT value EQUAL 0 AND NOT value IN_LIST allowed_pixel_lengths)
        list(APPEND found "src/${f}:${number}: ${value}px in a style")
      endif()
    endforeach()
  endforeach()
endforeach()

if(found)
  list(LENGTH found count)
  list(JOIN found "\n  " lines)
  message(FATAL_ERROR "A screen sizes with a literal number (${count}); take a spacing role or a style struct's size:\n  ${lines}")
endif()
