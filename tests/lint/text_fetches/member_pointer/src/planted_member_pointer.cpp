/*
 * Calls the given getter on the current localizations; without them it decodes `english` as UTF-8.
 */
#include "l10n/app_localizations.h"

QString panelText(QString (AppLocalizationsTexts::*key)() const, const char *english)
{
    const AppLocalizations *l10n = AppLocalizations::current();
    return l10n ? (l10n->*key)() : QString::fromUtf8(english);
}
