# Fails when a screen that shows a lead's record makes a label that is not plain, or sets a
# tooltip that is neither a catalog text nor escaped: a lead's fields come from the back-end (or
# an imported file) and are shown as typed, never drawn as markup or allowed to name a file.
# Labels come from PlainLabel::make(), tooltips from Tr:: or PlainLabel::toolTip(); a label that
# is rich on purpose is made plain first and says so with setTextFormat(Qt::RichText).
cmake_minimum_required(VERSION 3.25)
set(screens
    "${SOURCE_DIR}/src/presentations/menu/crm/details/*.cpp"
    "${SOURCE_DIR}/src/presentations/menu/crm/settings/crm_lock_limit_widget.cpp")
file(GLOB files ${screens})
set(found "")
foreach(f IN LISTS files)
  file(STRINGS "${f}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "//.*" "" code "${line}")
    if(code MATCHES "new[ \t]+QLabel([^A-Za-z0-9_]|$)" OR code MATCHES ":[ \t]*QLabel[ \t]*\\(")
      string(APPEND found "${f}:${number}: a label for a lead's text must come from PlainLabel::make()\n")
    endif()
    if(code MATCHES "setToolTip\\(" AND NOT code MATCHES "setToolTip\\((Tr::|PlainLabel::toolTip\\(|QString\\(\\)\\))")
      string(APPEND found "${f}:${number}: a tooltip with a lead's text must go through PlainLabel::toolTip()\n")
    endif()
    if(code MATCHES "Qt::AutoText")
      string(APPEND found "${f}:${number}: a label's format is plain, or rich on purpose, never guessed\n")
    endif()
  endforeach()
endforeach()
if(found)
  string(REPLACE "${SOURCE_DIR}/" "" found "${found}")
  message(FATAL_ERROR "Server text drawn as markup:\n${found}")
endif()
