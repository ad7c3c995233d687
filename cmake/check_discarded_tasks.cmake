# Fails when a coroutine is called as a statement of its own, its task dropped: nobody then
# catches what it throws. Start such work with launchDetached(task, library, context)
# (core/detached_task.h), which reports the failure, or co_await it.
#
# A coroutine is a function declared to return QCoro::Task<...> somewhere in the tree. Names that
# are also declared with another return type, common Qt member names and, per file, names of
# local variables and parameters are left out, so the check errs on the side of silence.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/tests/*.cpp"
     "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tools/*.cpp" "${SOURCE_DIR}/tools/*.h")
# The helper itself drops the one task that never fails.
list(FILTER files EXCLUDE REGEX "/src/core/detached_task\\.(cpp|h)$")

set(qt_names save restore load clear remove reset start stop close open show hide update run wait exec apply
    send post request change all image exists fetch pause)
set(keywords return co_return co_await co_yield else new delete case throw emit Q_EMIT goto using typedef)

set(id "[A-Za-z_][A-Za-z0-9_]*")
set(task_names "")
set(other_names "")
set(texts "")
foreach(f IN LISTS files)
  file(READ "${f}" text)
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  set_property(GLOBAL PROPERTY "text:${f}" "${text}")
  string(REGEX MATCHALL "QCoro::Task<[^;{}()]*>[ \t\r\n]+[A-Za-z_][A-Za-z0-9_:]*[ \t\r\n]*\\(" decls "${text}")
  foreach(d IN LISTS decls)
    string(REGEX REPLACE ".*[ \t\r\n:](${id})[ \t\r\n]*\\($" "\\1" name "${d}")
    list(APPEND task_names "${name}")
  endforeach()
  # Declarations of the same names with another return type: "Type name(" not inside a Task<>.
  string(REGEX MATCHALL "[A-Za-z0-9_>*&][ \t\r\n*&]+${id}[ \t]*\\([^;{}]*\\)[ \t\r\n]*(const[ \t\r\n]*)?(override[ \t\r\n]*)?(final[ \t\r\n]*)?(noexcept[ \t\r\n]*)?[;{]"
         others "${text}")
  foreach(d IN LISTS others)
    if(d MATCHES "^([A-Za-z0-9_>*&])[ \t\r\n*&]+(${id})[ \t]*\\(")
      set(name "${CMAKE_MATCH_2}")
      string(FIND "${text}" "${d}" at)
      math(EXPR from "${at} - 40")
      if(from LESS 0)
        set(from 0)
      endif()
      math(EXPR length "${at} - ${from} + 1")
      string(SUBSTRING "${text}" ${from} ${length} before)
      string(REGEX MATCH "(${id}|>)[ \t\r\n*&]*$" type "${before}")
      string(REGEX REPLACE "[ \t\r\n*&]+$" "" type "${type}")
      if(NOT type IN_LIST keywords AND NOT before MATCHES "Task<[^;{}()]*>[ \t\r\n*&]*$")
        list(APPEND other_names "${name}")
      endif()
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES task_names)
list(REMOVE_ITEM task_names ${qt_names})
if(other_names)
  list(REMOVE_DUPLICATES other_names)
  list(REMOVE_ITEM task_names ${other_names})
endif()
if(NOT task_names)
  return()
endif()
list(JOIN task_names "|" alternatives)

set(found "")
foreach(f IN LISTS files)
  get_property(text GLOBAL PROPERTY "text:${f}")
  # A statement that is nothing but a (qualified) call of a coroutine: after ; { } ) or else.
  string(REGEX MATCHALL "([;{}]|\\)|else)[ \t\r\n]*(${id}(\\(\\))?[ \t]*(::|\\.|->)[ \t]*)*(${alternatives})[ \t]*\\([^;{}]*\\)[ \t\r\n]*;"
         calls "${text}")
  foreach(c IN LISTS calls)
    string(REGEX REPLACE "^([;{}]|\\)|else)[ \t\r\n]*" "" call "${c}")
    string(REGEX REPLACE "^(${id}(\\(\\))?[ \t]*(::|\\.|->)[ \t]*)*(${id}).*" "\\4" name "${call}")
    # A local variable or parameter of that name in this file hides the coroutine.
    if(text MATCHES "(auto|[A-Za-z0-9_>])[ \t&*]+${name}[ \t]*(=|,|\\)|\\{)")
      continue()
    endif()
    string(REPLACE "\n" " " call "${call}")
    string(STRIP "${call}" call)
    string(SUBSTRING "${call}" 0 120 excerpt)
    list(APPEND found "${f}: ${excerpt}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " lines)
  message(FATAL_ERROR "A coroutine is called and its task dropped, so its failure is lost. Start it with "
                      "launchDetached(task, library, context) from core/detached_task.h, or co_await it:\n  ${lines}")
endif()
