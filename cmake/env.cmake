# Generates the app's .env from assets/env/app.env.in with the configured back-end address.
set(VTX_ENV_TEMPLATE "${CMAKE_SOURCE_DIR}/assets/env/app.env.in")
set(VTX_ENV_FILE "${CMAKE_BINARY_DIR}/generated/env/.env")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${VTX_ENV_TEMPLATE}")
configure_file("${VTX_ENV_TEMPLATE}" "${VTX_ENV_FILE}" @ONLY)
