/*
 * Hands the shell two factories, each of which builds its widget under the given parent when
 * called, and gives the controller the handler for notification actions, so that registering
 * creates no widget by itself.
 */
#include "notifications_section.h"

#include "controllers/notifications/notifications_controller.h"
#include "presentations/notifications/notification_actions.h"
#include "presentations/notifications/notification_history_button.h"
#include "presentations/notifications/vd_notifications_center_widget.h"
#include "presentations/root/shell_entries.h"

namespace NotificationsSection {

void registerSection()
{
    ShellEntries::registerNotificationCentre(
        [](QWidget *parent) -> QWidget * { return new VDNotificationsCenterWidget(parent); });
    ShellEntries::registerNotificationsEntry(
        [](QWidget *parent) -> QWidget * { return new NotificationsHistoryButton(parent); });
    NotificationsController::setActionHandler(&NotificationActions::handle);
}

} // namespace NotificationsSection
