# Fails when a member coroutine of a controller, widget or page uses its owner (a member `m_...`
# read or written, or a signal emitted) after a co_await without first looking at a guard: a
# QPointer the coroutine holds (`QPointer self(this)`, or one it was given), a helper lambda that
# captured one, or the shared pointer of an object kept alive by `shared_from_this()`.
# The owner may go while the coroutine waits (a page closes, tests clear the controllers), and
# the rest of the coroutine then reads and writes freed memory.
#
# Each stretch from one co_await to the next is checked on its own, from the end of the co_await's
# statement (whose operand is evaluated before the wait): the first use of the owner in it must
# come after the guard's name. Members reached through a pointer (`self->m_...`) are not the owner's.
# Function bodies are found as clang-format lays them out: the braces of a definition at namespace
# level stand alone on their lines.
cmake_policy(SET CMP0007 NEW)
file(GLOB_RECURSE files "${SOURCE_DIR}/src/controllers/*.cpp" "${SOURCE_DIR}/src/widgets/*.cpp"
     "${SOURCE_DIR}/src/presentations/*.cpp" "${SOURCE_DIR}/src/app/*.cpp")
set(found "")
set(use "(^|[^>.A-Za-z0-9_])(m_[A-Za-z0-9_]+|emit[ \t\r\n]+[a-z][A-Za-z0-9_]*[(]|Q_EMIT[ \t\r\n]+[a-z][A-Za-z0-9_]*[(])")
foreach(f IN LISTS files)
  file(READ "${f}" text)
  string(FIND "${text}" "co_await" at)
  if(at EQUAL -1)
    continue()
  endif()
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  string(REGEX REPLACE "\"([^\"\\\\\n]|\\\\.)*\"" "\"\"" text "${text}")
  string(REGEX REPLACE "'([^'\\\\\n]|\\\\.)'" "' '" text "${text}")
  # Brackets would split the list the text becomes below.
  string(REPLACE "[" "<:" text "${text}")
  string(REPLACE "]" ":>" text "${text}")
  string(REPLACE ";" "<semicolon>" text "${text}")
  # One entry per definition: its text up to the closing brace on a line of its own.
  string(REPLACE "\n}\n" "\n}\n;" chunks "${text}")
  foreach(chunk IN LISTS chunks)
    string(REPLACE "<semicolon>" ";" chunk "${chunk}")
    if(NOT chunk MATCHES "QCoro::Task<[^;{]*>[ \t\r\n]+([A-Za-z_][A-Za-z0-9_]*::[A-Za-z_][A-Za-z0-9_]*)[(][^{]*\n{\n")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    string(FIND "${chunk}" "co_await" first)
    if(first EQUAL -1 OR chunk MATCHES "shared_from_this[(]")
      continue()
    endif()
    # The guards: QPointers held or taken, and the helper lambdas that captured one.
    string(REGEX MATCHALL "QPointer(<[A-Za-z0-9_:]*>)?[ \t\r\n]+[A-Za-z_][A-Za-z0-9_]*" decls "${chunk}")
    set(guards "")
    foreach(d IN LISTS decls)
      string(REGEX REPLACE ".*[ \t\r\n]" "" g "${d}")
      list(APPEND guards "${g}")
    endforeach()
    foreach(g IN LISTS guards)
      string(REGEX MATCHALL "auto[ \t\r\n]+[A-Za-z_][A-Za-z0-9_]*[ \t\r\n]*=[ \t\r\n]*<:[^:]*${g}[^:]*:>" helpers "${chunk}")
      foreach(h IN LISTS helpers)
        string(REGEX REPLACE "^auto[ \t\r\n]+([A-Za-z_][A-Za-z0-9_]*).*" "\\1" h "${h}")
        list(APPEND guards "${h}")
      endforeach()
    endforeach()
    list(JOIN guards "|" guardAlternatives)
    # Each stretch after a co_await, up to the next one.
    string(SUBSTRING "${chunk}" ${first} -1 rest)
    string(REPLACE ";" "<semicolon>" rest "${rest}")
    string(REPLACE "co_await" ";" stretches "${rest}")
    list(REMOVE_AT stretches 0)
    foreach(s IN LISTS stretches)
      string(REPLACE "<semicolon>" ";" s "${s}")
      # Only the first statement goes (REGEX REPLACE would take every match of "^").
      string(FIND "${s}" ";" statementEnd)
      if(statementEnd EQUAL -1)
        continue()
      endif()
      math(EXPR statementEnd "${statementEnd} + 1")
      string(SUBSTRING "${s}" 0 ${statementEnd} statement)
      string(SUBSTRING "${s}" ${statementEnd} -1 s)
      # What follows an else, or a block that ends in co_return (an if's, or a coroutine lambda's
      # whose wait this was), is on another path.
      if(s MATCHES "}[ \t\r\n]*else|co_return[^;]*;[ \t\r\n]*}")
        string(FIND "${s}" "${CMAKE_MATCH_0}" otherPath)
        string(SUBSTRING "${s}" 0 ${otherPath} s)
      endif()
      if(NOT s MATCHES "${use}")
        continue()
      endif()
      set(what "${CMAKE_MATCH_2}")
      string(FIND "${s}" "${CMAKE_MATCH_0}" useAt)
      string(SUBSTRING "${s}" 0 ${useAt} before)
      # A guard may be looked at in the co_await's own statement (if (!co_await x || !self)).
      string(PREPEND before "${statement}")
      if(guardAlternatives AND before MATCHES "(^|[^A-Za-z0-9_])(${guardAlternatives})([^A-Za-z0-9_]|$)")
        continue()
      endif()
      string(REGEX REPLACE "[(]$" "" what "${what}")
      string(REGEX REPLACE "[ \t\r\n]+" " " what "${what}")
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${f}")
      list(APPEND found "${shown}: ${name} uses ${what} after a co_await")
      break()
    endforeach()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " lines)
  message(FATAL_ERROR "A member coroutine uses its owner after a co_await without checking a guard first "
                      "(QPointer self(this); if (!self) co_return;):\n  ${lines}")
endif()
