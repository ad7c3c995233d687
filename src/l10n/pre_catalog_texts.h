#pragma once

#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"

#include <QString>

// The few texts whose screen shows an English wording of its own until a language is set, where
// the catalog's English reads differently; once a language is set they are the catalog's text.
// Everything else shows Tr::<key>() alone. A text leaves this list once its screen shows the
// catalog's English from the start.
namespace PreCatalogTexts {

[[nodiscard]] inline QString passwordsMismatch()
{
    return AppLocalizations::current() ? Tr::constantPasswordsMismatch() : QStringLiteral("Password Mismatch");
}
[[nodiscard]] inline QString validWebsiteLink()
{
    return AppLocalizations::current() ? Tr::constantPleaseProvideAValidWebsiteLink()
                                       : QStringLiteral("Please provide the a valid Website Link");
}
[[nodiscard]] inline QString noProductAvailable()
{
    return AppLocalizations::current() ? Tr::noResultFoundNoProductsAvailable()
                                       : QStringLiteral("No Product Available");
}
[[nodiscard]] inline QString previousDownloadingInProgress()
{
    return AppLocalizations::current() ? Tr::messageBannerPreviousDownloadingInprogress()
                                       : QStringLiteral("Previous Downloading Inprogress");
}
[[nodiscard]] inline QString noInternetConnection()
{
    return AppLocalizations::current() ? Tr::messageBannerNoInternetConnection()
                                       : QStringLiteral("No Internet Connection!");
}
[[nodiscard]] inline QString datasheet()
{
    return AppLocalizations::current() ? Tr::buttonDatasheet() : QStringLiteral("Datasheet");
}

} // namespace PreCatalogTexts
