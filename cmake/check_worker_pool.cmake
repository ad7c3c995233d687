# Fails when a source under src/ hands work to Qt's global thread pool, or to QtConcurrent
# without naming a pool, naming file and line: the app's jobs run on its own pool
# (core/app_workers.h), or on a pool a part keeps for itself, through AppWorkers. Qt's raster
# engine hands the parts of a large fill to the global pool and waits for them, so a paint would
# wait behind the app's jobs there.
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h")
list(FILTER files EXCLUDE REGEX "^core/app_workers\\.(cpp|h)$")
list(SORT files)
set(found "")
foreach(f IN LISTS files)
  file(READ "${SOURCE_DIR}/src/${f}" text)
  # Comments name no job (their lines stay, so the numbers hold).
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  foreach(form IN ITEMS "QThreadPool::globalInstance" "QtConcurrent::")
    set(rest "${text}")
    set(line 1)
    string(FIND "${rest}" "${form}" at)
    while(NOT at EQUAL -1)
      string(SUBSTRING "${rest}" 0 ${at} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks count)
      math(EXPR line "${line} + ${count}")
      list(APPEND found "src/${f}:${line}: ${form}")
      string(LENGTH "${form}" length)
      math(EXPR after "${at} + ${length}")
      string(SUBSTRING "${rest}" ${after} -1 rest)
      string(FIND "${rest}" "${form}" at)
    endwhile()
  endforeach()
endforeach()

if(found)
  list(SORT found)
  list(LENGTH found count)
  list(JOIN found "\n  " lines)
  message(FATAL_ERROR "Work handed to Qt's global thread pool or to QtConcurrent directly (${count}); run it "
                      "through AppWorkers (core/app_workers.h):\n  ${lines}")
endif()
