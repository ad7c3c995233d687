#include "app_error_handler.h"

#include "core/app_exception.h"
#include "core/detached_task.h"
#include "controllers/auth_controller.h"
#include "controllers/crash_analytics_manager.h"
#include "controllers/root_controller.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/error_log_remote_model.h"
#include "data/store/app_database.h"
#include "functions/show_notification.h"
#include "l10n/fixed_texts.h"
#include "l10n/text_accessors.h"

#include <QDebug>

#include <algorithm>
#include <chrono>

namespace {

// Who the user is, for a signed-in report; empty when signed out.
QString signedInDetails()
{
    const AuthController &auth = AuthController::instance();
    if (!auth.isLoggedIn())
        return {};
    const std::optional<LoginLocalModel> record = auth.loginModel();
    std::optional<LoginProfileGeneralLocalModel> general;
    std::optional<LoginProfileUserLocalModel> user;
    if (record && record->profile) {
        general = record->profile->general;
        user = record->profile->user;
    }
    const auto value = [](const auto &part, auto field) {
        return part ? ((*part).*field).value_or(QString()).trimmed() : QString();
    };
    using General = LoginProfileGeneralLocalModel;
    const QString person = (value(user, &LoginProfileUserLocalModel::fname) + QLatin1Char(' ')
                            + value(user, &LoginProfileUserLocalModel::lname))
                               .trimmed();
    return QStringLiteral("\nName: ") + person + QStringLiteral(", ") + value(general, &General::name)
           + QStringLiteral("\nEmail1: ") + value(general, &General::email1) + QStringLiteral("\nEmail2: ")
           + value(general, &General::email2) + QStringLiteral("\nUserId: ") + value(general, &General::userId)
           + QStringLiteral("\nPartnerId: ") + value(general, &General::partnerId) + QStringLiteral("\nRole: ")
           + value(general, &General::role) + QStringLiteral("\n\n");
}

// The current time in microseconds; moved on by one when an earlier error took that microsecond,
// so every error has a code of its own.
qint64 nextErrorCode()
{
    static qint64 last = 0;
    const auto now =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    last = std::max<qint64>(now, last + 1);
    return last;
}

// Whether two handed-in failures are one: the same thrown object (passed on and handed in again),
// or two family members that are equal (one refusal met by several calls of one load).
bool sameFailure(const std::exception_ptr &a, const std::exception_ptr &b)
{
    if (!a || !b)
        return false;
    if (a == b)
        return true;
    try {
        std::rethrow_exception(a);
    } catch (const AppException &first) {
        try {
            std::rethrow_exception(b);
        } catch (const AppException &second) {
            return first == second;
        } catch (...) {
        }
    } catch (...) {
    }
    return false;
}

// The failures whose notice is still up, and until when.
struct ShownFailure {
    std::exception_ptr error;
    std::chrono::steady_clock::time_point until;
};

// True when the same failure's notice is still on screen; otherwise notes this one as shown for
// `shownFor`.
bool alreadyOnScreen(const std::exception_ptr &error, std::chrono::milliseconds shownFor)
{
    static QList<ShownFailure> shown;
    const auto now = std::chrono::steady_clock::now();
    shown.removeIf([now](const ShownFailure &entry) { return entry.until <= now; });
    if (std::any_of(shown.cbegin(), shown.cend(),
                    [&error](const ShownFailure &entry) { return sameFailure(entry.error, error); }))
        return true;
    shown.append({error, now + shownFor});
    return false;
}

QString userPart()
{
    const QString version = RootController::instance().appVersion();
    QString part = QStringLiteral("\nApp Version: ") + (version.isNull() ? QStringLiteral("null") : version);
    part += signedInDetails();
    return part;
}

} // namespace

QString AppErrorRecord::exceptionText() const
{
    if (!exception)
        return FixedTexts::unknownError();
    try {
        std::rethrow_exception(exception);
    } catch (const AppException &e) {
        return e.typeName();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return FixedTexts::unknownError();
    }
}

QString AppErrorReports::composeReportText(qint64 errorCode, const AppErrorRecord &record)
{
    QString errorPart;
    try {
        if (record.exception)
            std::rethrow_exception(record.exception);
        errorPart = record.exceptionText();
    } catch (const AppException &e) {
        errorPart = QStringLiteral("Error Message: ") + e.message() + QStringLiteral("\nStatus Code: ")
                    + QString::number(e.statusCode()) + QStringLiteral("\nActual Message: ") + e.actualMessage();
    } catch (...) {
        errorPart = record.exceptionText();
    }
    return (errorPart + QStringLiteral("\n\nError Code: ") + QString::number(errorCode) + QLatin1Char('\n')
            + userPart())
        .trimmed();
}

QCoro::Task<void> AppErrorReports::send(qint64 errorCode, AppErrorRecord record, bool notify)
{
    try {
        const ErrorLogRemoteModel report(composeReportText(errorCode, record), record.stackTrace, record.library,
                                         record.context);
        co_await CrashAnalyticsManager::instance().reportError(report);
        if (notify) {
            NotificationOptions options;
            options.body = Tr::constantErrorReported();
            showNotification(NotificationModel(NotificationType::success, options));
        }
    } catch (...) {
        NotificationOptions options;
        options.body = Tr::constantFailedToReportTheError();
        showNotification(NotificationModel(NotificationType::error, options));
    }
}

void appErrorHandler(const AppErrorRecord &record)
{
    try {
        const qint64 errorCode = nextErrorCode();
        const QString lowered = record.exceptionText().toLower();
        qWarning().noquote() << "Unexpected error" << errorCode << ":" << record.exceptionText() << record.context;

        if (AppDatabase::isLocalDbCorrupted(lowered))
            CrashAnalyticsManager::instance().setDatabaseCorrupted();

        NotificationButtonModel reportButton;
        reportButton.label = Tr::constantReport();
        reportButton.primary = true;
        reportButton.onPressed = [errorCode, record](const NotificationModel &) {
            launchDetached(AppErrorReports::send(errorCode, record, true), QStringLiteral("error handler"),
                           QStringLiteral("report"));
        };

        NotificationOptions options;
        options.body = Tr::constantAppRanIntoError() + QStringLiteral(".\n\n") + Tr::constantErrorCode()
                       + QStringLiteral(": ") + QString::number(errorCode);
        options.buttons = QList<NotificationButtonModel>{reportButton};
        // One failure, one notice: the same failure handed in again while its notice is up (by
        // another call of the same load, or by a caller it was passed on to) is only logged.
        if (alreadyOnScreen(record.exception, options.duration))
            return;
        // A report carries who the user is: it goes only when the user asks for it, never on time-out.
        showNotification(NotificationModel(NotificationType::info, options));
    } catch (const std::exception &e) {
        qWarning().noquote() << "The error handler failed:" << e.what();
    }
}

namespace {

// The global handler stands behind every reported failure from the moment the library is loaded.
const bool kInstalled = [] {
    FailureReport::setHandler(
        [](std::exception_ptr error, const QString &library, const QString &context, const QString &stackTrace) {
            AppErrorRecord record;
            record.exception = std::move(error);
            record.stackTrace = stackTrace;
            record.library = library;
            record.context = context;
            appErrorHandler(record);
        });
    return true;
}();

} // namespace
