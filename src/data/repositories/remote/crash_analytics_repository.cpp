/*
 * Posts one error report as a form to the error-log endpoint. The report's own fields go in first,
 * then "auth", a hash of an agreed word and the current day. The reply must carry status one;
 * whatever is thrown during the request is passed to raiseRemoteFailure with the client-text
 * variant.
 */
#include "crash_analytics_repository.h"

#include "core/app_exception.h"
#include "core/env.h"
#include "data/models/remote/error_log_remote_model.h"
#include "data/repositories/remote/signed_in_request.h"
#include "functions/hash_password.h"
#include "platform/http_client.h"
#include "remote_failure.h"
#include "data/models/remote/reply_reader.h"

#include <QDate>
#include <QLocale>

namespace {
const QString kEndpointKey = QStringLiteral("REPORT_ERROR_LOG_API_URL");
const QString kAuthWordKey = QStringLiteral("REPORT_ERROR_LOG_AUTH_WORD");
const QString kAuthLayoutKey = QStringLiteral("REPORT_ERROR_LOG_AUTH_DATE_LAYOUT");
} // namespace

QString CrashAnalyticsRepository::authKeyFor(const QDate &day)
{
    // Word and date are joined without a separator, and the C locale keeps day or month names the
    // same whatever language the machine uses; otherwise the hash would differ between users.
    return hashPassword(Env::value(kAuthWordKey) + QLocale::c().toString(day, Env::value(kAuthLayoutKey)));
}

QString CrashAnalyticsRepository::authKey()
{
    return authKeyFor(QDate::currentDate());
}

QCoro::Task<void> CrashAnalyticsRepository::reportError(const ErrorLogRemoteModel &report)
{
    // Copied before the first suspension: the caller's value need not outlive the request.
    HttpRequest request = SignedInRequest::buildBare(kEndpointKey);
    for (const auto &[key, value] : report.toMap())
        request.form.add(key, value);
    request.form.add(QStringLiteral("auth"), authKey());
    try {
        const auto reader = [](const ReadReply &read) {
            const QJsonObject body = read.object();
            requireStatusOne(body,
                             StatusFailures{throwRefusal, [](const QJsonObject &) {
                                                throw ReplyFormatError("The error log answered with an unknown status");
                                            }});
            // The call is a template on a result type, so the reader gives a value that nobody
            // reads.
            return true;
        };
        co_await SignedInRequest::readWithUnchecked<bool>(request, reader);
    } catch (...) {
        raiseRemoteFailure(RemoteFailureVariant::clientText, std::current_exception());
    }
}
