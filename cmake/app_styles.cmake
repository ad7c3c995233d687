# Fonts and image assets of the app's styles, shipped inside the library's resources as
# ":/assets/fonts/...", ":/assets/icons/..." and ":/assets/images/...".
file(GLOB VTX_STYLE_FONTS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/fonts/*.otf" "${CMAKE_SOURCE_DIR}/assets/fonts/*.ttf")
file(GLOB VTX_STYLE_ICONS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/icons/*.png")
file(GLOB VTX_STYLE_IMAGES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/images/*.svg")
qt_add_resources(app "vtx_styles" PREFIX "/" BASE "${CMAKE_SOURCE_DIR}"
  FILES ${VTX_STYLE_FONTS} ${VTX_STYLE_ICONS} ${VTX_STYLE_IMAGES})
