# The account feature protects the stored session token with OpenSSL's AES-256-GCM. The library is
# opened when a secret is first protected or read (LazyLibrary), not linked: the build finds it and
# writes its file name into generated/platform/crypto_library.h.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
target_include_directories(app_private_libraries INTERFACE "${OPENSSL_INCLUDE_DIR}")
file(REAL_PATH "${OPENSSL_CRYPTO_LIBRARY}" VTX_CRYPTO_LIBRARY_PATH)
get_filename_component(VTX_CRYPTO_LIBRARY_FILE "${VTX_CRYPTO_LIBRARY_PATH}" NAME)
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/generated/platform/crypto_library.h"
  CONTENT "#pragma once\n\n// The OpenSSL library as the build found it.\n#define VTX_CRYPTO_LIBRARY_FILE \"@VTX_CRYPTO_LIBRARY_FILE@\"\n"
  @ONLY)
