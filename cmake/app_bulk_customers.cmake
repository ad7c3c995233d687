# The bulk customer import reads uploaded workbooks (minizip) and writes its workbook template
# (libxlsxwriter). Their headers sit in the standard include folder (minizip's under its own
# folder name), so only the link line changes.
target_link_libraries(app_private_libraries INTERFACE xlsxwriter minizip z)
# Their headers bring C macros and typedefs of their own: the file that includes them compiles
# apart from its folder's batch.
set_source_files_properties("${CMAKE_CURRENT_SOURCE_DIR}/presentations/menu/quote_tool/widgets/add_multi_customers_files.cpp"
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
