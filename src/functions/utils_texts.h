#pragma once

// English texts of the shared functions, until they are read from the text catalog.
namespace UtilsTexts {
inline constexpr const char *constantReadyStock = "Ready Stock";
inline constexpr const char *constantIncomingStock = "Incoming Stock";
inline constexpr const char *constantOutOfStock = "Out of Stock";
inline constexpr const char *constantLowStock = "Low Stock";
inline constexpr const char *constantOpen = "Open";
inline constexpr const char *constantPartial = "Partial";
inline constexpr const char *constantCompleted = "Completed";
inline constexpr const char *constantCancelled = "Cancelled";
inline constexpr const char *constantPending = "Pending";
inline constexpr const char *constantReceived = "Received";
inline constexpr const char *constantAllocated = "Allocated";
inline constexpr const char *constantAvailable = "Available";
inline constexpr const char *constantIncoming = "Incoming";
inline constexpr const char *constantCompanyName = "Company Name";
inline constexpr const char *constantEmail = "Email";
inline constexpr const char *constantContactPerson = "Contact Person";
inline constexpr const char *constantCountry = "Country";
inline constexpr const char *accountManager = "AM";
inline constexpr const char *whatsApp = "WhatsApp";
inline constexpr const char *existingAccountDetails = "Existing Account Details";
inline constexpr const char *nonPartner = "Non-Partner";
inline constexpr const char *constantNoDownloadDirectoryFound = "No Download Directory Found";
inline constexpr const char *unableToOpenFile = "Unable to open the file\nCheck in Downloads Folder";
inline constexpr const char *unsafeFileName = "The file name is not allowed";
inline constexpr const char *buttonCopy = "Copy";
inline constexpr const char *constantRemove = "Remove";
inline constexpr const char *messageBannerCopied = "Copied";
inline constexpr const char *enDash = "\u2013";
} // namespace UtilsTexts
