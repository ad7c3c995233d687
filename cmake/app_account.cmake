# The account feature protects the stored session token with OpenSSL's AES-256-GCM.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
target_link_libraries(app PRIVATE OpenSSL::Crypto)
