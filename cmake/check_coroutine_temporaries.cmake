# Fails when a co_await statement builds a lambda or a brace-initialised temporary inline, named
# (`Type{...}`) or as a bare braced argument (`f({.field = ...})`), or holds a conditional
# expression (`a ? b : c`), whose result of class type is a temporary too.
# g++ 12 destroys such temporaries twice once the coroutine resumes (for a shared string or list
# that takes a reference from memory already freed); build them as named locals before the
# co_await instead.
file(GLOB_RECURSE files "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/tests/*.cpp"
     "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tools/*.cpp")
# The sources planted for the lints' own tests are read only by those tests.
list(FILTER files EXCLUDE REGEX "^${SOURCE_DIR}/tests/lint/")
set(found "")
foreach(f IN LISTS files)
  file(READ "${f}" text)
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  # Text and character literals hold no code ('?' among them).
  string(REGEX REPLACE "\"([^\"\\\\\n]|\\\\.)*\"" "\"\"" text "${text}")
  string(REGEX REPLACE "'([^'\\\\\n]|\\\\.)'" "' '" text "${text}")
  string(FIND "${text}" "co_await" at)
  if(at EQUAL -1)
    continue()
  endif()
  # Each co_await statement up to its semicolon.
  string(REGEX MATCHALL "co_await[^;]*;" statements "${text}")
  foreach(s IN LISTS statements)
    if(s MATCHES "\\[[^]\\[]*\\][ \t\r\n]*(\\(|\\{|->|mutable)" OR s MATCHES "[A-Za-z_][A-Za-z0-9_:>]*\\{[^}]*\\}"
     OR s MATCHES "[(,][ \t\r\n]*\\{" OR s MATCHES "\\?")
      string(SUBSTRING "${s}" 0 120 excerpt)
      string(REPLACE "\n" " " excerpt "${excerpt}")
      list(APPEND found "${f}: ${excerpt}")
    endif()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " lines)
  message(FATAL_ERROR "A co_await statement builds a lambda, a braced temporary or a conditional inline; "
                      "g++ 12 destroys those twice. Make it a named local before the co_await:\n  ${lines}")
endif()
