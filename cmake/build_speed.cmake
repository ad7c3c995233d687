# How the tree builds fast: the compiler cache, the linker, and batched (unity) compilation.

# The compiler cache. Targets with precompiled headers are only cacheable when ccache is told to
# trust the header's defines and time macros; without that it runs the compiler every time.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER
    "${CMAKE_COMMAND}" -E env "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
    "${CCACHE_PROGRAM}")
endif()

# The mold linker when it is installed (scripts/deps installs it): links in a fraction of the time.
find_program(VTX_MOLD_PROGRAM mold)
if(VTX_MOLD_PROGRAM AND NOT WIN32)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=mold" VTX_LINKER_HAS_MOLD)
  if(VTX_LINKER_HAS_MOLD)
    add_link_options(-fuse-ld=mold)
  endif()
endif()

# Unity builds: a target's sources are compiled in batches of up to VTX_UNITY_BATCH_SIZE files, one
# series of batches per folder (the first two levels under the target's root), so the headers
# every file includes are parsed once per batch. A file added to a folder re-batches only that
# folder. A source that cannot share a batch (a helper name clashing with a neighbour's, a macro
# it leaves defined) gets the SKIP_UNITY_BUILD_INCLUSION property before vtx_unity_batches runs.
option(VTX_UNITY_BUILD "Compile the app library's sources in batches" ON)
set(VTX_UNITY_BATCH_SIZE 16 CACHE STRING "Most sources compiled together in one unity batch")

function(vtx_unity_batches target root)
  if(NOT VTX_UNITY_BUILD)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(SORT sources)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX root "${path}" NORMALIZE inside)
    get_source_file_property(skip "${source}" SKIP_UNITY_BUILD_INCLUSION)
    if(NOT inside OR skip)
      continue()
    endif()
    file(RELATIVE_PATH relative "${root}" "${path}")
    cmake_path(GET relative PARENT_PATH folder)
    string(REPLACE "/" ";" levels "${folder}")
    list(LENGTH levels depth)
    if(depth GREATER 2)
      list(SUBLIST levels 0 2 levels)
    endif()
    string(JOIN "_" key top ${levels})
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR batch "${count_${key}} / ${VTX_UNITY_BATCH_SIZE}")
    math(EXPR count_${key} "${count_${key}} + 1")
    set_source_files_properties("${source}" PROPERTIES UNITY_GROUP "${key}_${batch}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
