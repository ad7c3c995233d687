# The bulk customer import reads uploaded workbooks (minizip) and writes its workbook template
# (libxlsxwriter). Their headers sit in the standard include folder (minizip's under its own
# folder name). libxlsxwriter is opened when the template is first written (LazyLibrary), not
# linked: the build finds it and writes its file name into
# generated/presentations/xlsxwriter_library.h.
target_link_libraries(app_private_libraries INTERFACE minizip z)
find_library(VTX_XLSXWRITER_LIBRARY xlsxwriter REQUIRED)
file(REAL_PATH "${VTX_XLSXWRITER_LIBRARY}" VTX_XLSXWRITER_LIBRARY_PATH)
get_filename_component(VTX_XLSXWRITER_LIBRARY_FILE "${VTX_XLSXWRITER_LIBRARY_PATH}" NAME)
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/generated/presentations/xlsxwriter_library.h"
  CONTENT "#pragma once\n\n// The workbook writer's library as the build found it.\n#define VTX_XLSXWRITER_LIBRARY_FILE \"@VTX_XLSXWRITER_LIBRARY_FILE@\"\n"
  @ONLY)
# Their headers bring C macros and typedefs of their own: the file that includes them compiles
# apart from its folder's batch.
set_source_files_properties("${CMAKE_CURRENT_SOURCE_DIR}/presentations/menu/quote_tool/widgets/add_multi_customers_files.cpp"
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
