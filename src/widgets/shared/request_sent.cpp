/*
 * Awaits a request and turns whatever it threw into a report, an error notification and a false
 * result, so the caller has no exception to handle.
 */
#include "widgets/shared/request_sent.h"

#include "controllers/app_busy_guard.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"

#include <optional>

QCoro::Task<bool> RequestFailure::sent(std::function<QCoro::Task<void>()> request, QString library, QString purpose,
                                       Busy busy)
{
    std::optional<AppBusyGuard> busyGuard;
    if (busy == Busy::app)
        busyGuard.emplace();
    const std::exception_ptr error = co_await of(std::move(request));
    // Ends the busy state on success and failure alike; without a guard this does nothing.
    busyGuard.reset();
    if (!error)
        co_return true;
    reportUnexpectedError(error, library, purpose);
    showNotification(NotificationModel(NotificationType::error, {.body = Tr::messageBannerSomethingWentWrong()}));
    co_return false;
}
