/*
 * Turns a caught exception into one error notice: an AppException is shown with its own text,
 * while anything else is first reported and then shown under a general text.
 */
#include "failure_notification.h"

#include "core/app_exception.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"

void showFailureNotification(const std::exception_ptr &error, const QString &library, const QString &context)
{
    // Rethrowing a null exception_ptr is undefined, so an empty error ends here.
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        showNotification(NotificationModel(NotificationType::error, {.body = e.message()}));
    } catch (...) {
        reportUnexpectedError(error, library, context);
        showNotification(NotificationModel(NotificationType::error, {.body = Tr::messageBannerSomethingWentWrong()}));
    }
}
