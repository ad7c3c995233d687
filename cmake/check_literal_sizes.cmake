# Fails when a screen under src/presentations/ sizes a widget with a literal number, naming file
# and line: a fixed, minimum or maximum size, a layout's margins or spacing, a spacer, a QSize, or
# a pixel length in a style sheet. Sizes come from the spacing roles (AppSpacing) and the kit's and
# the screens' style structs (a struct member's default is where a size is written). Zero is no
# size; the allowance holds what no role names: the hairline (1px).
# Further forms: a setter named for a size (an icon's size, a button's height, a column's width,
# a grid's spacing, a blur's radius, a font's absolute letter spacing), a widget's resize to a
# width and height, margins, a rectangle's width and height, an icon font's pixel size, a size
# constant (a `constexpr` whose name ends in a size word, given a number) outside a style struct's
# header (`*_style.h`). A number that multiplies or divides is a ratio, not a size, and is passed
# over in these forms, as are a bound a count is compared with and the index of a grid's row or
# column that a row's or a column's setter takes first; a rectangle may be a hairline wide or tall,
# or a hairline less. A size written into a member (a style's or an option's field named for a
# size: `style.borderRadius = 14`, `options.imageSize = 100`) and a rectangle's edge offsets
# (`rect().adjusted(8, 0, -8, 0)`) are read as well.
# A local helper that takes sizes (a loader's `box(220, 28)`), a list of widths, a position
# worked out in a paint event (`centre.y() - 8`) and the size an icon's pixmap is drawn at
# (`icon.pixmap(16, colour)`) cannot be told from other numbers and are not read.
#
# What stays allowed, the sizes no role can name:
# - the hairline, 1 px: a style sheet's `1px` border, a rectangle one hairline wide or tall or one
#   hairline less than its box, a rectangle's edge moved by one hairline (AppSpacing::hairline
#   names it where a role is asked for);
# - half a hairline, 0.5: a rectangle's edge moved by it, so that a hairline pen draws on the
#   pixel grid;
# - zero, which is no size;
# - every other size, icons' and glyphs' among them, is a member default of a style struct in a
#   `*_style.h` header, derived from a spacing role where one names it.
#
# The folders below still hold literal sizes and are passed over; a folder leaves the list as its
# sizes move, and the list only shrinks. The second list passes folders over for the further forms,
# the third for the members and the edge offsets only.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/source_lines.cmake")
set(pending_folders
  )
set(pending_constant_folders
  )
set(pending_member_folders
  )
set(allowed_pixel_lengths 1)
set(size_words "Width|Height|Size|Margin|Padding|Gap|Spacing|Inset|Radius|Icon|Indent|Lift|Dot|Side|Stroke")
set(sizing_calls "setFixed(Size|Width|Height)|set(Minimum|Maximum)(Size|Width|Height)|setContentsMargins|setSpacing|add(Spacing|Strut)|QSize")

# Takes names, ratios and the bounds a count is compared with (a badge that takes a smaller type
# past 99) out of a call's arguments, leaving the numbers that are sizes.
function(vtx_size_numbers arguments out)
  string(REGEX REPLACE "[A-Za-z_][A-Za-z_0-9:.]*" "" arguments "${arguments}")
  string(REGEX REPLACE "[<>]=?[ \t]*[0-9.]+" "" arguments "${arguments}")
  string(REGEX REPLACE "[*/][ \t]*[0-9.]+" "" arguments "${arguments}")
  string(REGEX REPLACE "[0-9.]+[ \t]*[*/]" "" arguments "${arguments}")
  set(${out} "${arguments}" PARENT_SCOPE)
endfunction()

# Appends to the list `found_var` each of `calls` whose arguments hold a size once names and
# ratios are taken out, as "<where>: <call>".
function(vtx_refuse_sized_calls calls where found_var)
  set(refused "${${found_var}}")
  foreach(call IN LISTS calls)
    string(REGEX REPLACE "^[A-Za-z]+[ \t]*\\(" "" arguments "${call}")
    # A grid's or a table's row or column is named by its index first: the index is no size.
    if(call MATCHES "^set(Row|Column)")
      string(REGEX REPLACE "^[^,]*," "" arguments "${arguments}")
    endif()
    vtx_size_numbers("${arguments}" arguments)
    if(arguments MATCHES "[1-9]")
      list(APPEND refused "${where}: ${call}")
    endif()
  endforeach()
  set(${found_var} "${refused}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/presentations/*.cpp"
     "${SOURCE_DIR}/src/presentations/*.h")
foreach(folder IN LISTS pending_folders)
  list(FILTER files EXCLUDE REGEX "^${folder}/")
endforeach()
list(SORT files)

set(found "")
foreach(f IN LISTS files)
  set(further TRUE)
  foreach(folder IN LISTS pending_constant_folders)
    if(f MATCHES "^${folder}/")
      set(further FALSE)
    endif()
  endforeach()
  set(members ${further})
  foreach(folder IN LISTS pending_member_folders)
    if(f MATCHES "^${folder}/")
      set(members FALSE)
    endif()
  endforeach()
  file(READ "${SOURCE_DIR}/src/${f}" text)
  vtx_source_lines("${text}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*//")
      continue()
    endif()
    if(further)
      # Calls without arguments become names (`width()` reads as `width`), so that a call whose
      # arguments call a getter is read as well.
      string(REPLACE "()" "" line "${line}")
      string(REGEX REPLACE "[ \t]//[^\"]*$" "" code "${line}")
      string(REGEX MATCHALL "(set[A-Za-z]*(Size|Width|Height|Spacing|Radius|Padding|Margins?|Inset|Gap)|iconFont|QMarginsF?)[ \t]*\\([^()]*\\)"
             calls "${code}")
      list(FILTER calls EXCLUDE REGEX "^(${sizing_calls})[ \t]*\\(")
      list(FILTER calls EXCLUDE REGEX "PercentageSpacing")
      vtx_refuse_sized_calls("${calls}" "src/${f}:${number}" found)
      # A resize to a width and a height (a list's resize takes one count and is none).
      string(REGEX MATCHALL "resize[ \t]*\\([^(),]*,[^(),]*\\)" calls "${code}")
      vtx_refuse_sized_calls("${calls}" "src/${f}:${number}" found)
      # A rectangle from a corner, a width and a height: the width and height are sizes.
      string(REGEX MATCHALL "QRectF?[ \t]*\\([^(),]*,[^(),]*,[^(),]*,[^(),]*\\)" calls "${code}")
      foreach(call IN LISTS calls)
        string(REGEX REPLACE "^QRectF?[ \t]*\\([^,]*,[^,]*," "" arguments "${call}")
        vtx_size_numbers("${arguments}" arguments)
        string(REGEX MATCHALL "[0-9]+(\\.[0-9]+)?" values "${arguments}")
        foreach(value IN LISTS values)
          if(NOT value MATCHES "^0*(\\.0*)?$" AND NOT value STREQUAL "1")
            list(APPEND found "src/${f}:${number}: ${call}")
            break()
          endif()
        endforeach()
      endforeach()
      # A size under a name: a constant named for a size and given a number.
      if(NOT f MATCHES "_style\\.h$"
         AND code MATCHES "constexpr[ \t]+[A-Za-z_:<>]+[ \t]+([A-Za-z_0-9]*(${size_words})|[a-z]*(width|height|size|margin|padding|gap|spacing|inset|radius|side))[ \t]*(=|{)(.*)$")
        set(name "${CMAKE_MATCH_1}")
        set(initial "${CMAKE_MATCH_5}")
        vtx_size_numbers("${initial}" initial)
        # A count of entries named for its size (a page of rows, a batch) is no length.
        if(initial MATCHES "[1-9]" AND NOT name MATCHES "(page|Page|batch|Batch|chunk|Chunk)Size$")
          list(APPEND found "src/${f}:${number}: constant ${name}")
        endif()
      endif()
    endif()
    # A style header is where the sizes are named: a look it derives from the kit's defaults
    # (`VDPopupBox::Look menu{.maxHeight = 120}`) names its sizes as its own fields do.
    if(members AND NOT f MATCHES "_style\\.h$")
      # A size written into a member: a style's or an option's field named for a size, given a
      # number (the line's semicolon is a space here).
      string(REGEX MATCHALL "\\.[a-z][A-Za-z0-9]*[ \t]*=[ \t]*[^=]+$" assignments "${code}")
      foreach(assignment IN LISTS assignments)
        string(REGEX REPLACE "^\\.([A-Za-z0-9]*).*$" "\\1" name "${assignment}")
        if(name MATCHES "(${size_words})$" OR name MATCHES "^(width|height|size|margin|padding|gap|spacing|inset|radius|side)$")
          string(REGEX REPLACE "^[^=]*=" "" value "${assignment}")
          vtx_size_numbers("${value}" value)
          if(value MATCHES "[1-9]")
            list(APPEND found "src/${f}:${number}: member ${name}")
          endif()
        endif()
      endforeach()
      # A rectangle moved in or out at its edges: the offsets are sizes, but for the hairline and
      # half of it (a pen's line drawn on the pixel grid).
      string(REGEX MATCHALL "adjusted[ \t]*\\([^()]*\\)" calls "${code}")
      foreach(call IN LISTS calls)
        string(REGEX REPLACE "^adjusted[ \t]*\\(" "" arguments "${call}")
        vtx_size_numbers("${arguments}" arguments)
        string(REGEX MATCHALL "[0-9]+(\\.[0-9]+)?" values "${arguments}")
        foreach(value IN LISTS values)
          if(NOT value MATCHES "^0*(\\.0*)?$" AND NOT value MATCHES "^0*\\.50*$" AND NOT value MATCHES "^0*1(\\.0*)?$")
            list(APPEND found "src/${f}:${number}: ${call}")
            break()
          endif()
        endforeach()
      endforeach()
    endif()
    # A sizing call whose arguments (a call or a choice in parentheses among them) hold a number
    # other than zero once names and ratios are taken out.
    string(REGEX MATCHALL "(${sizing_calls})[ \t]*\\(([^()]|\\([^()]*\\))*\\)" calls "${line}")
    foreach(call IN LISTS calls)
      string(REGEX REPLACE "^[A-Za-z]+[ \t]*\\(" "" arguments "${call}")
      vtx_size_numbers("${arguments}" arguments)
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
