#pragma once

// Fixed texts of the shared functions (not in the catalog).
namespace UtilsTexts {
inline constexpr const char *accountManager = "AM";
inline constexpr const char *whatsApp = "WhatsApp";
inline constexpr const char *existingAccountDetails = "Existing Account Details";
inline constexpr const char *nonPartner = "Non-Partner";
inline constexpr const char *unableToOpenFile = "Unable to open the file\nCheck in Downloads Folder";
inline constexpr const char *unsafeFileName = "The file name is not allowed";
inline constexpr const char *enDash = "\u2013";
} // namespace UtilsTexts
