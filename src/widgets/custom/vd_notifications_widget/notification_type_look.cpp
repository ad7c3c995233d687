/*
 * Maps a notification's type to its colour, glyph and title, with English titles standing in when
 * no localizations are current.
 */
#include "notification_type_look.h"

#include "constants/app_styles.h"
#include "l10n/app_localizations.h"

NotificationTypeLook getNotificationUtils(const NotificationModel &notification)
{
    const AppColors &colors = styles().colors();
    const AppLocalizations *l10n = AppLocalizations::current();
    switch (notification.type()) {
    case NotificationType::info:
        return {colors.accentColor, QChar(0xE88E), l10n ? l10n->constantInfo() : QStringLiteral("Info")};
    case NotificationType::error:
        return {colors.errorColor, QChar(0xE000), l10n ? l10n->constantError() : QStringLiteral("Error")};
    case NotificationType::warning:
        return {colors.warningColor, QChar(0xE002), l10n ? l10n->constantWarning() : QStringLiteral("Warning")};
    // Success leaves the switch for the return below, which also gives a result for a value
    // outside the four cases.
    case NotificationType::success:
        break;
    }
    return {colors.successColor, QChar(0xE86C), l10n ? l10n->constantSuccess() : QStringLiteral("Success")};
}
