# The account feature protects the stored session token with OpenSSL's AES-256-GCM.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
target_link_libraries(app_private_libraries INTERFACE OpenSSL::Crypto)
