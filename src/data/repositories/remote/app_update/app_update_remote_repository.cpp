/*
 * Asks the back-end for the offered version by posting a form with the caller's proof, a fixed
 * environment and the platform name, then turns the reply's `message` object into the model.
 * checkForUpdates does not compute the proof; the caller gets it from authKeyFor for a day it
 * chooses and passes it in. Failures raised along the way, the unsupported platform included, pass
 * through guardRemote.
 */
#include "app_update_remote_repository.h"

#include "core/app_exception.h"
#include "core/env.h"
#include "data/models/remote/app_update/app_update_response_model.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/signed_in_request.h"
#include "functions/hash_password.h"
#include "platform/http_client.h"

#include <QDate>
#include <QLocale>

QString AppUpdateRemoteRepository::authKeyFor(const QDate &day)
{
    const QString word = Env::value(QStringLiteral("CHECK_FOR_UPDATE_AUTH_WORD"));
    const QString layout = Env::value(QStringLiteral("CHECK_FOR_UPDATE_AUTH_DATE_LAYOUT"));
    // The word comes first and the day follows with no separator. The C locale keeps month names
    // and digits the same whatever language the system uses; a localised day would give another
    // hash.
    return hashPassword(word + QLocale::c().toString(day, layout));
}

// Settled when the program is built, not when it runs.
QString AppUpdateRemoteRepository::platformName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("linux");
#else
    return {};
#endif
}

QCoro::Task<AppUpdateResponseModel> AppUpdateRemoteRepository::checkForUpdates(QString auth)
{
    auto body = [&]() -> QCoro::Task<AppUpdateResponseModel> {
        const QString platform = platformName();
        // Thrown inside `body`, before a request is built, so nothing is sent and the error takes
        // the same way out as a remote failure.
        if (platform.isEmpty())
            throw AppUnknownException(QStringLiteral("Invalid Platform"), 404,
                                      QStringLiteral("Platform is not windows, macos, linux"));
        HttpRequest request = SignedInRequest::buildBare(QStringLiteral("CHECK_FOR_UPDATE_API_URL"));
        request.form.add(QStringLiteral("auth"), auth);
        request.form.add(QStringLiteral("env"), QStringLiteral("live"));
        request.form.add(QStringLiteral("platform"), platform);
        const auto reader = [](const ReadReply &read) -> AppUpdateResponseModel {
            const QJsonObject object = read.object();
            // The status is settled before the version is looked for, so a refusal is reported as
            // one and not as a reply without a version.
            requireStatusOne(object, StatusFailures{throwRefusal, [](const QJsonObject &) {
                                                        throw ReplyFormatError(
                                                            "The update check answered with an unknown status");
                                                    }});
            const QJsonValue message = object.value(QLatin1String("message"));
            // In an accepted reply `message` has to be an object; a text, a null or a missing
            // value ends here.
            if (!message.isObject())
                throw ReplyFormatError("The update check's reply holds no version");
            AppUpdateResponseModel model = AppUpdateResponseModel::fromMap(message.toObject());
            return model;
        };
        co_return co_await SignedInRequest::readWithUnchecked<AppUpdateResponseModel>(request, reader);
    };
    AppUpdateResponseModel model = co_await guardRemote<AppUpdateResponseModel>(RemoteFailureVariant::standard, body);
    co_return model;
}
