# A library the app library loads from its own folder on first use (plugins/analysis_chart,
# plugins/network), made of the objects target `<name>_objects`:
#  - the library itself, linked against the library the tests use; in the bundle the app library
#    already loaded is the one it uses (both go by one name);
#  - a second copy beside the bundle's app library;
#  - on Linux, the same objects linked once more against the shipped app library with every symbol
#    resolved: a reference to anything that library keeps to itself (its vtables, type data and
#    meta-objects) fails the build here instead of at the library's first use in the bundle. Never
#    loaded.
function(vtx_side_library name)
  add_library(${name} SHARED $<TARGET_OBJECTS:${name}_objects>)
  target_link_libraries(${name} PUBLIC app_libraries PRIVATE app)
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib"
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib"
    AUTOMOC OFF)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${VTX_DATA_DIR}"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "$<TARGET_FILE:${name}>" "${VTX_DATA_DIR}/"
    VERBATIM)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    add_library(${name}_bundle_check SHARED $<TARGET_OBJECTS:${name}_objects>)
    target_link_libraries(${name}_bundle_check PRIVATE app_libraries app_bundle)
    target_link_options(${name}_bundle_check PRIVATE "LINKER:--no-undefined")
    set_target_properties(${name}_bundle_check PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/check"
      AUTOMOC OFF)
    add_dependencies(${name} ${name}_bundle_check)
  endif()
endfunction()
