/*
 * Sets a label's caption from the current localizations, or in English without them.
 */
#include "l10n/app_localizations.h"

#include <QLabel>

void showCaption(QLabel *caption)
{
    const AppLocalizations *l10n = AppLocalizations::current();
    caption->setText(l10n ? l10n->constantNotifications() : QStringLiteral("Notifications"));
}
