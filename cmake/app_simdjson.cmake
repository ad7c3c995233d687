# The on-demand JSON parser that reads the large catalog replies (Debian: libsimdjson-dev). Linked
# by name: its header sits in the system include folder, so the library's compile flags stay as
# they are.
find_library(VTX_SIMDJSON_LIBRARY NAMES simdjson REQUIRED)
target_link_libraries(app_private_libraries INTERFACE "${VTX_SIMDJSON_LIBRARY}")
