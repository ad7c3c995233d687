#pragma once

#include <QString>

// The customer and sender company forms' fixed texts (not in the catalog) and text helpers.
namespace CustomerFormTexts {

// Fixed texts (not in the catalog).
inline constexpr const char *websitePrefix = "https://";
inline constexpr const char *websiteHint = "www.example.com";
inline constexpr const char *secondaryEmailsHint = "sales@example.com  accounts@example.com";
inline constexpr const char *senderEmailHint = "office@example.com";

// The text lower-cased, then its first letter upper-cased.
inline QString sentence(const QString &text)
{
    const QString lower = text.toLower();
    return lower.isEmpty() ? lower : lower.left(1).toUpper() + lower.mid(1);
}

} // namespace CustomerFormTexts
