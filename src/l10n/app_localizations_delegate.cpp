/*
 * Forwards a loader's questions to the catalog: the support check compares the locale's canonical
 * language code with the supported codes, while loading hands over the whole locale.
 */
#include "l10n/app_localizations_delegate.h"

#include "l10n/app_localizations.h"

#include <QLocale>

bool AppLocalizationsDelegate::isSupported(const QLocale &locale) const
{
    return AppLocalizations::supportedLanguageCodes().contains(AppLocalizations::canonicalLanguageCode(locale));
}

std::unique_ptr<AppLocalizations> AppLocalizationsDelegate::load(const QLocale &locale) const
{
    return lookupAppLocalizations(locale);
}

bool AppLocalizationsDelegate::shouldReload(const AppLocalizationsDelegate &) const
{
    return false;
}
