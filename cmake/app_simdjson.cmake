# The on-demand JSON parser that reads the large catalog replies (Debian: libsimdjson-dev). Linked
# by name: its header sits in the system include folder, so the library's compile flags stay as
# they are.
find_library(VTX_SIMDJSON_LIBRARY NAMES simdjson REQUIRED)
target_link_libraries(app_private_libraries INTERFACE "${VTX_SIMDJSON_LIBRARY}")
# The parser's header turns on its own development checks wherever a file compiles without
# optimisation; the library it links was built without them, and inline code that differs between
# the two must not meet in one program. Off in the files that read with it, as in the library.
set_property(SOURCE "${CMAKE_SOURCE_DIR}/src/data/models/remote/catalog/product_list_reply_reader.cpp"
  "${CMAKE_SOURCE_DIR}/src/data/models/remote/json_key_order.cpp"
  APPEND PROPERTY COMPILE_DEFINITIONS SIMDJSON_DEVELOPMENT_CHECKS=0)
