#pragma once

#include <QString>

// The actions a server notification's buttons carry out, by their action id.
namespace NotificationActions {

inline constexpr auto crmReleaseLockAlert = "crm_release_lock_alert";

// Runs the action of that id; an unknown id does nothing.
void handle(const QString &actionId);

// Shows the CRM's customer list limited to the customers being released: the CRM's sort, search,
// filters and tabs start over with only that filter on; an open CRM reloads its list in place,
// any other section switches to the CRM.
void showCrmReleasingCustomers();

} // namespace NotificationActions
