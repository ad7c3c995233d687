#pragma once

#include "l10n/app_localizations.h"

// The catalog's text of `key`, or the English fallback when no catalog is given.
#define VTX_L10N(l10n, key, english) ((l10n) ? (l10n)->key() : QStringLiteral(english))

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
