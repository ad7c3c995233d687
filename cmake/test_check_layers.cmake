# The include lint holds the layer order whole. For each folder of src/, a copy of one of its real
# sources gets one planted include of every other folder (and of the three data paths screens
# never reach, and relative paths in and out of its folder), each on a line of its own;
# check_layers.cmake must name exactly the planted lines that reach above the folder's layer or
# climb out of its folder. The expectation is built here from the order itself, not from the
# lint's rows. Runs on copies under WORK_DIR; the tree is untouched.

# The layers bottom up: name, rank, folders. constants and l10n share a rank and never use each
# other.
cmake_policy(SET CMP0057 NEW)
set(layers
  "core:0:core"
  "constants:1:constants"
  "l10n:1:l10n"
  "platform:2:platform"
  "model:3:data,functions"
  "controllers:4:controllers"
  "kit:5:widgets/base"
  "screens:6:widgets/shared,widgets/custom,widgets/products,widgets/search_bar,presentations"
  "app:7:app")
# Below a layer, yet never used by it: the kit takes its data as arguments, so it uses only core,
# constants, l10n, the model's records, the pure rules and the platform's image cache; screens
# reach data through controllers, never the store, a repository or the HTTP client (given as
# headers with the rank of their layer).
set(kit_may_use "core" "constants" "l10n" "data/models" "functions" "platform/network_image_cache")
set(screen_bans "data/store/planted_upward.h:3" "data/repositories/remote/planted_upward.h:3" "platform/http_client.h:2")

set(folders "")
foreach(row IN LISTS layers)
  string(REPLACE ":" ";" parts "${row}")
  list(GET parts 0 name)
  list(GET parts 1 rank)
  list(GET parts 2 members)
  string(REPLACE "," ";" members "${members}")
  foreach(folder IN LISTS members)
    list(APPEND folders "${folder}")
    set(layer_of_${folder} "${name}")
    set(rank_of_${folder} "${rank}")
  endforeach()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
set(failures "")
foreach(source_folder IN LISTS folders)
  file(GLOB_RECURSE candidates RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/${source_folder}/*.cpp")
  list(SORT candidates)
  list(FILTER candidates EXCLUDE REGEX "^widgets/base/")
  if(source_folder STREQUAL "widgets/base")
    file(GLOB candidates RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/widgets/base/*.cpp")
    list(SORT candidates)
  endif()
  if(NOT candidates)
    list(APPEND failures "no source under src/${source_folder}/ to plant includes in")
    continue()
  endif()
  list(GET candidates 0 rel)
  set(source_layer "${layer_of_${source_folder}}")
  set(source_rank "${rank_of_${source_folder}}")

  # The planted lines, after the source's first line (line 1), from line 2 on.
  set(planted "")
  set(expected "")
  set(allowed "")
  foreach(target IN LISTS folders)
    if(target STREQUAL source_folder)
      continue()
    endif()
    set(header "${target}/planted_upward.h")
    set(target_layer "${layer_of_${target}}")
    set(target_rank "${rank_of_${target}}")
    if(target_rank GREATER source_rank OR (target_rank EQUAL source_rank AND NOT target_layer STREQUAL source_layer)
       OR (source_layer STREQUAL "kit" AND NOT target IN_LIST kit_may_use))
      list(APPEND expected "${header}")
    else()
      list(APPEND allowed "${header}")
    endif()
    list(APPEND planted "${header}")
  endforeach()
  foreach(ban IN LISTS screen_bans)
    string(REPLACE ":" ";" parts "${ban}")
    list(GET parts 0 header)
    list(GET parts 1 ban_rank)
    string(FIND "${header}" "${source_folder}/" own)
    if(own EQUAL 0)
      continue()
    endif()
    list(APPEND planted "${header}")
    if(source_layer STREQUAL "screens" OR source_layer STREQUAL "kit" OR source_rank LESS ban_rank)
      list(APPEND expected "${header}")
    else()
      list(APPEND allowed "${header}")
    endif()
  endforeach()
  # A header whose name only begins like the HTTP client's is not it.
  if(NOT source_folder STREQUAL "platform")
    list(APPEND planted "platform/http_client_planted.h")
    if(source_rank LESS 2 OR source_layer STREQUAL "kit")
      list(APPEND expected "platform/http_client_planted.h")
    else()
      list(APPEND allowed "platform/http_client_planted.h")
    endif()
  endif()

  # What the kit may use of the model and the platform, beside what it never does.
  if(source_layer STREQUAL "kit")
    list(APPEND planted "data/models/planted_upward.h" "platform/network_image_cache.h")
    list(APPEND allowed "data/models/planted_upward.h" "platform/network_image_cache.h")
  endif()
  # Relative paths: beside the source it passes, out of its folder never (not even back into it).
  list(APPEND planted "planted_beside.h" "./planted_beside_too.h" "../planted_outside.h"
    "../../data/store/planted_relative.h" "../${source_folder}/planted_back_in.h")
  list(APPEND allowed "planted_beside.h" "./planted_beside_too.h")
  list(APPEND expected "../planted_outside.h" "../../data/store/planted_relative.h"
    "../${source_folder}/planted_back_in.h")

  file(READ "${SOURCE_DIR}/src/${rel}" text)
  string(FIND "${text}" "\n" eol)
  math(EXPR rest "${eol} + 1")
  string(SUBSTRING "${text}" 0 ${rest} head)
  string(SUBSTRING "${text}" ${rest} -1 tail)
  set(lines "")
  set(number 1)
  foreach(header IN LISTS planted)
    math(EXPR number "${number} + 1")
    set(line_of_${header} ${number})
    string(APPEND lines "#include \"${header}\"\n")
  endforeach()
  string(MAKE_C_IDENTIFIER "${source_folder}" case)
  set(root "${WORK_DIR}/${case}")
  file(WRITE "${root}/src/${rel}" "${head}${lines}${tail}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${root} -P "${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(report "${out}${err}")
  if(expected AND rc EQUAL 0)
    list(APPEND failures "src/${rel} (${source_layer}) with upward includes passed the lint")
  endif()
  foreach(header IN LISTS expected)
    string(FIND "${report}" "src/${rel}:${line_of_${header}}: " named)
    if(named EQUAL -1)
      list(APPEND failures "src/${rel} (${source_layer}) may include ${header}, which its layer never uses")
    endif()
  endforeach()
  foreach(header IN LISTS allowed)
    string(FIND "${report}" "src/${rel}:${line_of_${header}}: " named)
    if(NOT named EQUAL -1)
      list(APPEND failures "src/${rel} (${source_layer}) was refused ${header}, which its layer may use")
    endif()
  endforeach()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
if(failures)
  list(JOIN failures "\n  " lines)
  message(FATAL_ERROR "The include lint does not hold the layer order:\n  ${lines}")
endif()
