# Fails when a screen (presentations/, widgets/{shared,custom,products,search_bar}/) writes a font
# size of its own: a `font-size` in a style sheet or an HTML style (AppTypeScale::fontSizeCss writes
# it from a role), or a number handed to a font call (setPixelSize, setPointSize[F], setFontSize,
# VDKitPalette::font, AppFonts::uiPixelFont, an AppTextStyle), or to a style's or a constant's text,
# title, caption, label, name or font size. Sizes come from the roles of AppTypeScale or from a copy
# of a kit style. Names file and line.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/source_lines.cmake")
set(screens src/presentations src/widgets/shared src/widgets/custom src/widgets/products src/widgets/search_bar)
set(files "")
foreach(folder IN LISTS screens)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  list(APPEND files ${found})
endforeach()
list(SORT files)

set(rules
  "[Ff][Oo][Nn][Tt]-[Ss][Ii][Zz][Ee]|a font-size written into a style (use AppTypeScale::fontSizeCss with a role)"
  "(setPixelSize|setPointSizeF?|setFontSize|VDKitPalette::font|AppFonts::uiPixelFont)[ \t]*\\([ \t]*[0-9.]|a literal font size (use an AppTypeScale role)"
  "AppTextStyle[ \t]*{[^}]*,[ \t]*[0-9.]+[ \t]*}|a literal size in a text style (use an AppTypeScale role)"
  "([tT]ext|[tT]itle|[cC]aption|[lL]abel|[fF]ont|[nN]ame|[sS]ubtitle)Size[ \t]*[={][ \t]*[0-9.]|a literal text size in a style or a constant (use an AppTypeScale role)")

set(found "")
foreach(f IN LISTS files)
  file(READ "${SOURCE_DIR}/${f}" text)
  # Most files hold none of the forms: only those that do are read line by line.
  set(suspect FALSE)
  foreach(rule IN LISTS rules)
    string(REPLACE "|" ";" parts "${rule}")
    list(POP_BACK parts what)
    list(JOIN parts "|" pattern)
    if(text MATCHES "${pattern}")
      set(suspect TRUE)
      break()
    endif()
  endforeach()
  if(NOT suspect)
    continue()
  endif()
  vtx_source_lines("${text}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "^[ \t]*//.*" "" line "${line}")
    foreach(rule IN LISTS rules)
      string(REPLACE "|" ";" parts "${rule}")
      list(POP_BACK parts what)
      list(JOIN parts "|" pattern)
      if(line MATCHES "${pattern}")
        list(APPEND found "${f}:${number}: ${what}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(found)
  foreach(entry IN LISTS found)
    message(NOTICE "${entry}")
  endforeach()
  list(LENGTH found count)
  message(FATAL_ERROR "${count} font sizes written in screens instead of taken from a type role")
endif()
