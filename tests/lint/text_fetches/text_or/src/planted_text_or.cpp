/*
 * Asks AppLocalizations::textOr for one text, passing its getter and English words.
 */
#include "l10n/app_localizations.h"

QString syncedText()
{
    return AppLocalizations::textOr(&AppLocalizationsTexts::constantDataSynced, "Data Synced");
}
