#pragma once

#include <QString>

// Texts the system shows in several places that the catalog does not hold: they read the same in
// every language (a failure's message before anything more specific is known).
namespace FixedTexts {

[[nodiscard]] inline QString somethingWentWrong()
{
    return QStringLiteral("Something went wrong");
}
[[nodiscard]] inline QString noServiceFound()
{
    return QStringLiteral("No Service Found");
}
[[nodiscard]] inline QString unknownError()
{
    return QStringLiteral("Unknown error");
}
[[nodiscard]] inline QString requestCancelled()
{
    return QStringLiteral("The request was cancelled.");
}
// Names that stay as they are in every language: the tax, the messenger and the maker's own
// account manager caption.
[[nodiscard]] inline QString vat()
{
    return QStringLiteral("VAT");
}
[[nodiscard]] inline QString whatsApp()
{
    return QStringLiteral("WhatsApp");
}
// The social networks of a person's profile, by their own names.
[[nodiscard]] inline QString facebook()
{
    return QStringLiteral("Facebook");
}
[[nodiscard]] inline QString twitter()
{
    return QStringLiteral("Twitter");
}
[[nodiscard]] inline QString linkedIn()
{
    return QStringLiteral("LinkedIn");
}
[[nodiscard]] inline QString skype()
{
    return QStringLiteral("Skype");
}
[[nodiscard]] inline QString vantorixAm()
{
    return QStringLiteral("VANTORIX AM");
}

} // namespace FixedTexts
