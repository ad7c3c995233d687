# Country flags from Debian's iso-flags package, shipped as the app's "assets/flags/<code>.png".
set(VTX_FLAGS_SOURCE_DIR "/usr/share/iso-flags-png-320x240")
file(GLOB VTX_FLAG_FILES "${VTX_FLAGS_SOURCE_DIR}/[a-z][a-z].png")
if(NOT VTX_FLAG_FILES)
  message(FATAL_ERROR "No flags in ${VTX_FLAGS_SOURCE_DIR}: install iso-flags-png-320x240 (scripts/deps)")
endif()
# Some 5 MB of pictures: written straight into an object by the resource compiler's two passes
# (the compiler then sees only a small source), instead of a source of 27 MB of byte literals
# that took twenty seconds to compile.
set(VTX_FLAGS_QRC_TEXT "<RCC>\n  <qresource prefix=\"/assets\">\n")
foreach(flag IN LISTS VTX_FLAG_FILES)
  get_filename_component(flag_name "${flag}" NAME)
  string(APPEND VTX_FLAGS_QRC_TEXT "    <file alias=\"flags/${flag_name}\">${flag}</file>\n")
endforeach()
string(APPEND VTX_FLAGS_QRC_TEXT "  </qresource>\n</RCC>\n")
set(VTX_FLAGS_QRC "${CMAKE_CURRENT_BINARY_DIR}/vtx_flags.qrc")
file(CONFIGURE OUTPUT "${VTX_FLAGS_QRC}" CONTENT "${VTX_FLAGS_QRC_TEXT}" @ONLY)
qt_add_big_resources(VTX_FLAGS_OBJECTS "${VTX_FLAGS_QRC}")
target_sources(app PRIVATE ${VTX_FLAGS_OBJECTS})
