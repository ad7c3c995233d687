# Fails when a screen or a widget makes a label that is not plain, or shows a tooltip that is
# neither a catalog text nor escaped: the back-end's fields, an imported file's and the user's own
# text are shown as typed, never drawn as markup or allowed to name a file to load.
# - Labels come from PlainLabel::make(); a class of its own derived from QLabel makes itself plain
#   with PlainLabel::keepPlain(this) before any text is set; no label lives by value.
# - A label that is rich on purpose is made plain first and says so with setTextFormat(Qt::RichText);
#   its format is never left to be guessed (Qt::AutoText).
# - Tooltips are a catalog text alone, PlainLabel::toolTip() or, for markup made on purpose from
#   escaped pieces, PlainLabel::richToolTip(); a tooltip shown by hand goes through
#   PlainLabel::showToolTip() or showRichToolTip(), never QToolTip::showText().
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files "${SOURCE_DIR}/src/presentations/*.cpp" "${SOURCE_DIR}/src/presentations/*.h"
     "${SOURCE_DIR}/src/widgets/*.cpp" "${SOURCE_DIR}/src/widgets/*.h")
# The one place that makes plain labels and shows tooltips.
list(FILTER files EXCLUDE REGEX "/src/widgets/base/plain_label\\.(cpp|h)$")
set(plainToolTip "(Tr::[A-Za-z0-9_]+\\(\\)\\)|PlainLabel::(rich)?[tT]oolTip\\(|QString\\(\\)\\))")
set(found "")
foreach(f IN LISTS files)
  file(READ "${f}" whole)
  # A class declared in a header makes itself plain in its source file.
  string(REGEX REPLACE "\\.h$" ".cpp" source "${f}")
  if(NOT source STREQUAL f AND EXISTS "${source}")
    file(READ "${source}" body)
    string(APPEND whole "${body}")
  endif()
  set(keepsPlain FALSE)
  if(whole MATCHES "PlainLabel::keepPlain\\(this\\)")
    set(keepsPlain TRUE)
  endif()
  file(STRINGS "${f}" lines)
  set(number 0)
  set(toolTipOpen FALSE)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "//.*" "" code "${line}")
    # A tooltip whose text starts on the next line.
    if(toolTipOpen)
      set(toolTipOpen FALSE)
      string(STRIP "${code}" rest)
      if(NOT rest MATCHES "^${plainToolTip}")
        math(EXPR previous "${number} - 1")
        string(APPEND found "${f}:${previous}: a tooltip with outside text must go through PlainLabel::toolTip()\n")
      endif()
    endif()
    if(code MATCHES "new[ \t]+QLabel([^A-Za-z0-9_]|$)")
      string(APPEND found "${f}:${number}: a label for outside text must come from PlainLabel::make()\n")
    endif()
    if((code MATCHES ":[ \t]*QLabel[ \t]*\\(" OR code MATCHES "public[ \t]+QLabel([^A-Za-z0-9_]|$)"
        OR code MATCHES "QLabel::setText\\(") AND NOT keepsPlain)
      string(APPEND found "${f}:${number}: a label class of its own makes itself plain with PlainLabel::keepPlain(this)\n")
    endif()
    if(code MATCHES "(^|[^A-Za-z0-9_:<])QLabel[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*[;({]")
      string(APPEND found "${f}:${number}: a label by value is not plain: make it with PlainLabel::make()\n")
    endif()
    if(code MATCHES "setToolTip\\([ \t]*$")
      set(toolTipOpen TRUE)
    elseif(code MATCHES "setToolTip\\(" AND NOT code MATCHES "setToolTip\\(${plainToolTip}")
      string(APPEND found "${f}:${number}: a tooltip with outside text must go through PlainLabel::toolTip()\n")
    endif()
    if(code MATCHES "QToolTip::showText")
      string(APPEND found "${f}:${number}: a tooltip shown by hand goes through PlainLabel::showToolTip()\n")
    endif()
    if(code MATCHES "Qt::AutoText\\)")
      string(APPEND found "${f}:${number}: a label's format is plain, or rich on purpose, never guessed\n")
    endif()
  endforeach()
endforeach()
if(found)
  string(REPLACE "${SOURCE_DIR}/" "" found "${found}")
  message(FATAL_ERROR "Outside text drawn as markup:\n${found}")
endif()
