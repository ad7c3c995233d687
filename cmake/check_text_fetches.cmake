# Fails when a file under src/ fetches a text any other way than through its generated accessor
# Tr::<key>() ("l10n/text_accessors.h", which holds the English fallback): a catalog read with an
# inline fallback (`l10n ? l10n->constantX() : QStringLiteral("...")`, `(l10n->*key)()` beside a
# fallback), textOr, VTX_L10N or a macro that writes such readers. Names file and line.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/source_lines.cmake")
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h")
list(SORT files)

# The catalog's accessors start with one of these words.
set(key "(constant|button|sidebar|message|noResult|textField|downloads|welcome|partner)[A-Za-z0-9_]*")
set(rules
  "[?][ \t]*[A-Za-z_][A-Za-z0-9_:]*(\\(\\))?[ \t]*->[ \t]*${key}[ \t]*\\(|inline fallback beside a catalog read"
  "->[*][A-Za-z_][A-Za-z0-9_]*\\)[ \t]*\\(\\)[ \t]*:|inline fallback beside a catalog read through a member pointer"
  "(^|[^A-Za-z0-9_])textOr[ \t]*\\(|textOr"
  "(^|[^A-Za-z0-9_])VTX_L10N([^A-Za-z0-9_]|$)|VTX_L10N"
  "QStringLiteral[ \t]*\\([ \t]*english[ \t]*\\)|a macro that writes text readers with a fallback")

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
    string(REGEX REPLACE "//.*" "" line "${line}")
    foreach(rule IN LISTS rules)
      string(REPLACE "|" ";" parts "${rule}")
      list(POP_BACK parts what)
      list(JOIN parts "|" pattern)
      if(line MATCHES "${pattern}")
        list(APPEND found "${f}:${number}: ${what} (fetch it with Tr::<key>())")
      endif()
    endforeach()
  endforeach()
endforeach()

if(found)
  foreach(entry IN LISTS found)
    message(NOTICE "${entry}")
  endforeach()
  list(LENGTH found count)
  message(FATAL_ERROR "${count} texts fetched around the generated accessor")
endif()
