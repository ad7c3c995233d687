# The guide viewer parses guide sections with gumbo (search marks, the view's hit spans).
pkg_check_modules(GUMBO REQUIRED IMPORTED_TARGET gumbo)
target_link_libraries(app_libraries INTERFACE PkgConfig::GUMBO)
