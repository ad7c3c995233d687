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

# Unity builds: a target's sources are compiled one folder at a time: every .cpp directly in one
# folder goes into one batch (unity_<folder>.cxx), so the headers they share are parsed once per
# folder instead of once per file. A folder of one or two sources has no batch of its own: its
# sources join the batch of the folder above it (and so on up), as a batch costs about four
# CPU-seconds of its own under the sanitizers (the precompiled header, the inline code every unit
# emits again) and a small one is little else.
#
# A batch is the folder, never a slice of it: adding or removing a file changes only its own
# folder's batch (and, for a small folder, that of the folder it joins) and never moves another
# file into a new neighbourhood. The price is one rule:
#   File-scope helpers (anonymous namespace or static) are named uniquely within their batch: their
#   folder and the small folders below it.
# A second `localized()` or `kMargin` in the same folder stops the build at once with
# "redefinition of ..." naming both files; the fix is to use the folder's shared helper or give
# one of them a more specific name. The same holds for a `using namespace` or a macro a file
# leaves defined: it reaches the files after it in the folder. A folder that grows too slow to
# compile as one batch is split into sub-folders, as the layers already are.
#
# Folders can be packed: vtx_unity_pack(<folder> <folder>...) makes the batches of the folders it
# names one batch (src/unity_packs.cmake lists them). Every batch emits, and under the sanitizers
# instruments, the inline and template code it shares with the others again (Qt's containers and
# strings, the coroutines' frames): four screens batches compile as one in two thirds of their
# time apart. The rule above then holds for the pack: a file-scope name is unique among the
# folders packed together. A pack takes whole batches only, so adding a file still moves no other
# file; a pack stays within about two gigabytes of compiler memory under the sanitizers (two
# compile side by side on a two-core machine).
# -DVTX_UNITY_BUILD=OFF compiles file by file (for a quick single-file edit loop); a source with
# SKIP_UNITY_BUILD_INCLUSION set stays on its own.
option(VTX_UNITY_BUILD "Compile the app library's sources one batch per folder" ON)

function(vtx_unity_batches target root)
  if(NOT VTX_UNITY_BUILD)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  set(batched "")
  set(folders "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX root "${path}" NORMALIZE inside)
    get_source_file_property(skip "${source}" SKIP_UNITY_BUILD_INCLUSION)
    if(NOT inside OR skip)
      continue() # generated sources (moc, resources, catalog) and sources kept apart
    endif()
    file(RELATIVE_PATH relative "${root}" "${path}")
    cmake_path(GET relative PARENT_PATH folder)
    string(MAKE_C_IDENTIFIER "top/${folder}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR count_${key} "${count_${key}} + 1")
    list(APPEND batched "${source}")
    list(APPEND folders "${folder}")
  endforeach()
  foreach(source folder IN ZIP_LISTS batched folders)
    # The nearest folder, this one or one above it, with three or more sources of its own; the
    # layer's top folder when none has.
    set(batch "${folder}")
    while(TRUE)
      string(MAKE_C_IDENTIFIER "top/${batch}" key)
      cmake_path(GET batch PARENT_PATH above)
      if(NOT DEFINED count_${key} OR NOT count_${key} LESS 3 OR above STREQUAL "")
        break()
      endif()
      set(batch "${above}")
    endwhile()
    string(MAKE_C_IDENTIFIER "top/${batch}" group)
    get_property(pack GLOBAL PROPERTY VTX_UNITY_PACK_${group})
    if(pack)
      set_property(GLOBAL APPEND PROPERTY VTX_UNITY_PACKED "${group}")
      set(group "${pack}")
    endif()
    set_source_files_properties("${source}" PROPERTIES UNITY_GROUP "${group}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # g++ takes the sources a batch includes for headers and warns of every coroutine frame or
  # lambda type of theirs that has no linkage; meant for real headers, it is noise here.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Packs the batches of the folders named (folders under src/, each one that has a batch of its
# own) into one batch, named after the first.
function(vtx_unity_pack first)
  string(MAKE_C_IDENTIFIER "pack/${first}" pack)
  foreach(folder IN ITEMS ${first} ${ARGN})
    string(MAKE_C_IDENTIFIER "top/${folder}" group)
    get_property(taken GLOBAL PROPERTY VTX_UNITY_PACK_${group})
    if(taken)
      message(FATAL_ERROR "vtx_unity_pack: ${folder} is in two packs")
    endif()
    set_property(GLOBAL PROPERTY VTX_UNITY_PACK_${group} "${pack}")
    set_property(GLOBAL APPEND PROPERTY VTX_UNITY_PACK_FOLDERS "${folder}")
  endforeach()
endfunction()

# Stops the configure when a packed folder has no batch of its own (renamed, or too small and so
# compiled with the folder above it): its pack would silently be one folder short.
function(vtx_unity_packs_check)
  if(NOT VTX_UNITY_BUILD)
    return()
  endif()
  get_property(folders GLOBAL PROPERTY VTX_UNITY_PACK_FOLDERS)
  get_property(packed GLOBAL PROPERTY VTX_UNITY_PACKED)
  foreach(folder IN LISTS folders)
    string(MAKE_C_IDENTIFIER "top/${folder}" group)
    if(NOT group IN_LIST packed)
      message(FATAL_ERROR "vtx_unity_pack: ${folder} has no batch of its own to pack")
    endif()
  endforeach()
endfunction()

# moc for a target's AUTOMOC without the system include folders (cmake/moc_project_includes.sh.in).
# Needs Qt found, so it is called after find_package(Qt6).
function(vtx_fast_automoc target)
  if(WIN32 OR NOT TARGET Qt6::moc)
    return()
  endif()
  foreach(property IN ITEMS IMPORTED_LOCATION IMPORTED_LOCATION_RELEASE IMPORTED_LOCATION_NOCONFIG)
    get_target_property(VTX_REAL_MOC Qt6::moc ${property})
    if(VTX_REAL_MOC)
      break()
    endif()
  endforeach()
  if(NOT VTX_REAL_MOC)
    return()
  endif()
  set(wrapper "${CMAKE_BINARY_DIR}/moc_project_includes.sh")
  configure_file("${CMAKE_SOURCE_DIR}/cmake/moc_project_includes.sh.in" "${wrapper}" @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${wrapper}")
endfunction()

# Code around the app rather than of it (the benchmarks, the kit gallery, the stand-in back-end and
# the tests' servers and helpers): under VTX_SANITIZE its own sources compile without the
# sanitizers, which is a third to a half of their compile time and checks nothing of the app's;
# programs that use the sanitized library still link the sanitizer runtime. The library keeps every
# check.
function(vtx_light_sources target)
  if(VTX_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=all)
  endif()
endfunction()
