/*
 * Shows the profile pages' error and success notices and turns a caught exception into the right
 * one.
 */
#include "profile_notify.h"

#include "core/app_exception.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"

namespace ProfileNotify {

void error(const QString &text)
{
    showNotification(NotificationModel(NotificationType::error, {.body = text}));
}

void success(const QString &text)
{
    showNotification(NotificationModel(NotificationType::success, {.body = text}));
}

void failure(std::exception_ptr failure, const QString &context)
{
    // The parameter hides the function of the same name, so the call has to be qualified.
    ProfileNotify::failure(std::move(failure), context, Tr::messageBannerSomethingWentWrong());
}

void failure(std::exception_ptr failure, const QString &context, const QString &otherwise)
{
    // Rethrowing is how the type behind the pointer is found, so the pointer must hold an
    // exception.
    try {
        std::rethrow_exception(failure);
    } catch (const AppException &e) {
        error(e.message());
    } catch (...) {
        reportUnexpectedError(failure, QStringLiteral("profile"), context);
        error(otherwise);
    }
}

} // namespace ProfileNotify
