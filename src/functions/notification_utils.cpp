#include "functions/notification_utils.h"

#include "constants/app_styles.h"
#include "data/models/general/notification_model.h"
#include "functions/utils_texts.h"

namespace {
// The toolkit's amber.
constexpr QRgb amber = 0xFFFFC107;
} // namespace

NotificationUtils getNotificationUtils(const NotificationModel &notification, const AppLocalizations *l10n)
{
    const AppStyles &s = styles();
    switch (notification.type()) {
    case NotificationType::info:
        return {s.colors().accentColor, s.icons().info, VTX_L10N(l10n, constantInfo, "Info")};
    case NotificationType::error:
        return {s.colors().errorColor, s.icons().errorCircle, VTX_L10N(l10n, constantError, "Error")};
    case NotificationType::warning:
        return {QColor::fromRgba(amber), s.icons().warning, VTX_L10N(l10n, constantWarning, "Warning")};
    case NotificationType::success:
        return {s.colors().successColor, s.icons().tickCircle, VTX_L10N(l10n, constantSuccess, "Success")};
    }
    return {s.colors().accentColor, s.icons().info, VTX_L10N(l10n, constantInfo, "Info")};
}
