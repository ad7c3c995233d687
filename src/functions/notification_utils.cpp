/*
 * Picks a notification's colour, icon and title by its type. Colours and icons are read from the
 * app styles on each call, except the warning colour, which is a constant and does not follow
 * them.
 */
#include "functions/notification_utils.h"

#include "constants/app_styles.h"
#include "data/models/general/notification_model.h"
#include "l10n/text_accessors.h"

namespace {
// The toolkit's amber.
constexpr QRgb amber = 0xFFFFC107;
} // namespace

NotificationUtils getNotificationUtils(const NotificationModel &notification)
{
    const AppStyles &s = styles();
    switch (notification.type()) {
    case NotificationType::info: return {s.colors().accentColor, s.icons().info, Tr::constantInfo()};
    case NotificationType::error: return {s.colors().errorColor, s.icons().errorCircle, Tr::constantError()};
    case NotificationType::warning: return {QColor::fromRgba(amber), s.icons().warning, Tr::constantWarning()};
    case NotificationType::success: return {s.colors().successColor, s.icons().tickCircle, Tr::constantSuccess()};
    }
    // Reached by a value that no case names, which then looks like info. The switch has no default
    // label, so the compiler can warn about a new type without a case.
    return {s.colors().accentColor, s.icons().info, Tr::constantInfo()};
}
