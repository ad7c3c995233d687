/*
 * Each call turns its parameters into a form, posts it under its own address key and hands the
 * reply object to a small reader that checks `status` before it takes anything else out. Readers
 * report a refusal by throwing, except the sign-up one, which returns an enum value. Around this,
 * guardRemote maps the failures, with one variant for calls made without a session and another for
 * sign-out and the session refresh.
 */
#include "auth_remote_repository.h"

#include "core/app_exception.h"
#include "core/env.h"
#include "data/models/general/guest_signup_response_enum.h"
#include "data/models/remote/login_remote_model.h"
#include "data/models/remote/params/auth_change_password_params_model.h"
#include "data/models/remote/params/auth_forget_password_params_model.h"
#include "data/models/remote/params/auth_guest_sign_up_params_model.h"
#include "data/models/remote/params/auth_login_params_model.h"
#include "data/models/remote/params/auth_session_update_params_model.h"
#include "data/models/remote/reply_reader.h"
#include "l10n/fixed_texts.h"
#include "platform/http_client.h"
#include "remote_failure.h"
#include "signed_in_post.h"

namespace {

// Calls made without a session: client failures become AppHttpException, socket failures 500,
// family members are raised again as AppUnknownException.
constexpr auto kWithoutSession = RemoteFailureVariant::clientText;
// Sign-out and the session refresh follow the common block, socket failures with 500.
constexpr auto kWithSession = RemoteFailureVariant::code500;

// Posts the form and reads the reply once: `reader` makes the records of the reply object, on a
// worker when the body is large (the sign-in record with its lists). `reader` touches nothing
// but its reply.
template<class T, class Reader>
QCoro::Task<T> postForm(QString envKey, HttpForm form, HttpHeaders headers, Reader reader)
{
    HttpRequest request = SignedInRequest::buildBare(envKey);
    request.form = std::move(form);
    // Replaces the bare request's headers as a whole, so a caller must pass each header it needs.
    request.headers = std::move(headers);
    const auto read = [reader](const ReadReply &replied) -> T { return reader(replied.object()); };
    T records = co_await SignedInRequest::readWithUnchecked<T>(std::move(request), read);
    co_return records;
}

// For the calls without a session: the same post with an empty header set.
template<class T, class Reader>
QCoro::Task<T> postForm(QString envKey, HttpForm form, Reader reader)
{
    return postForm<T>(std::move(envKey), std::move(form), HttpHeaders(), std::move(reader));
}

HttpForm formOf(const RequestFields &fields)
{
    HttpForm form;
    fields.addTo(form);
    return form;
}

// "status" as the whole text, for the one call that tells a "2" apart.
QString statusOf(const QJsonObject &reply)
{
    return jsonValueText(reply.value(QLatin1String("status")));
}

QString messageOf(const QJsonObject &reply)
{
    const QJsonValue message = reply.value(QLatin1String("message"));
    // Only a missing or null message gets the general text; an empty one is passed on as it is.
    if (message.isUndefined() || message.isNull())
        return FixedTexts::somethingWentWrong();
    return jsonValueText(message);
}

// The code lets a caller tell refusals apart without reading the message: 404 for most calls, -10
// and -11 for a forgotten password.
[[noreturn]] void refuse(const QJsonObject &reply, qint64 code)
{
    throw AppUnknownException(messageOf(reply), code, QString());
}

[[noreturn]] void unknownStatus()
{
    throw AuthReplyFailure("The server answered with an unknown status");
}

// Carries the reply's message but no code. Its signature is that of a status handler, so it can be
// passed to StatusFailures directly.
[[noreturn]] void messageFailure(const QJsonObject &reply)
{
    throw AuthReplyFailure(messageOf(reply).toStdString());
}

// The sign-in calls' outcomes: a refusal with the reply's message, or an unknown status.
const StatusFailures kRefusedOrUnknown{[](const QJsonObject &reply) { refuse(reply, 404); },
                                       [](const QJsonObject &) { unknownStatus(); }};

LoginRemoteModel loginReply(const QJsonObject &reply)
{
    // Must precede fromMap: a refused reply then fails with its own message rather than for
    // lacking the sign-in record.
    requireStatusOne(reply, kRefusedOrUnknown);
    return LoginRemoteModel::fromMap(reply);
}

} // namespace

QCoro::Task<LoginRemoteModel> AuthRemoteRepository::login(AuthLoginParamsModel params)
{
    // Captures `params` by reference, which holds because this coroutine awaits `body` to its end
    // and keeps its parameters in its frame until then. The other bodies here rely on the same.
    auto body = [&]() -> QCoro::Task<LoginRemoteModel> {
        const auto read = [](const QJsonObject &reply) -> LoginRemoteModel { return loginReply(reply); };
        co_return co_await postForm<LoginRemoteModel>(QStringLiteral("LOGIN_API_URL"), formOf(params.toMap()), read);
    };
    auto result = co_await guardRemote<LoginRemoteModel>(kWithoutSession, body);
    co_return result;
}

QCoro::Task<void> AuthRemoteRepository::logout()
{
    auto body = [&]() -> QCoro::Task<void> {
        const auto read = [](const QJsonObject &reply) -> bool {
            requireStatusOne(reply, kRefusedOrUnknown);
            // The value means nothing; postForm keeps its result in a variable, so it cannot be
            // used with void.
            return true;
        };
        // The form is empty: the session to end is told by the token headers alone.
        co_await postForm<bool>(QStringLiteral("LOGOUT_API_URL"), HttpForm(), SignedInRequest::tokenHeaders(), read);
    };
    co_await guardRemote<void>(kWithSession, body);
}

QCoro::Task<LoginRemoteModel> AuthRemoteRepository::sessionUpdate(AuthSessionUpdateParamsModel params)
{
    const auto read = [](const QJsonObject &reply) -> LoginRemoteModel { return loginReply(reply); };
    // No guardRemote around this call, as postSignedInGuarded takes the failure variant itself.
    co_return co_await postSignedInGuarded<LoginRemoteModel>(
        kWithSession, QStringLiteral("PROFILE_SESSION_UPDATE_API_URL"), params.toMap(), read);
}

QCoro::Task<GuestSignupResponseEnum> AuthRemoteRepository::signup(AuthGuestSignUpParamsModel params)
{
    auto body = [&]() -> QCoro::Task<GuestSignupResponseEnum> {
        const auto read = [](const QJsonObject &reply) -> GuestSignupResponseEnum {
            // Both kinds of refusal come back as values, so the caller has to look at the result;
            // a task that ends without an exception does not mean that the sign-up went through.
            if (isStatusOne(reply))
                return GuestSignupResponseEnum::emailSent;
            // A status that is neither one nor zero is an error whatever its message says.
            if (!isStatusZero(reply))
                return GuestSignupResponseEnum::error;
            // Lower-cased for the comparisons below, so the texts there must stay in lower case.
            const QString message = ReplyReader::requiredText(reply, QStringLiteral("message")).toLower();
            // Both tests compare the whole text, since the shorter one is also the beginning of
            // this one. "Already Registered" gives emailAlreadyExists, while the same words with a
            // full stop added give the plain error.
            if (message == QLatin1String("already registered, confirmation email"))
                return GuestSignupResponseEnum::emailAlreadyRegistered;
            if (message == QLatin1String("already registered"))
                return GuestSignupResponseEnum::emailAlreadyExists;
            return GuestSignupResponseEnum::error;
        };
        co_return co_await postForm<GuestSignupResponseEnum>(QStringLiteral("SIGN_UP_API_URL"), formOf(params.toMap()),
                                                             read);
    };
    auto result = co_await guardRemote<GuestSignupResponseEnum>(kWithoutSession, body);
    co_return result;
}

QCoro::Task<QString> AuthRemoteRepository::forgetPassword(AuthForgetPasswordParamsModel params)
{
    auto body = [&]() -> QCoro::Task<QString> {
        const auto read = [](const QJsonObject &reply) -> QString {
            // A "2" is the refusal of an address that is not registered.
            requireStatusOne(reply, StatusFailures{[](const QJsonObject &refused) { refuse(refused, -10); },
                                                   [](const QJsonObject &other) {
                                                       // refuse does not return, so only a status other
                                                       // than "2" gets to unknownStatus. A caller sees -10
                                                       // for the ordinary refusal, -11 for the unregistered
                                                       // address and a failure without a code for the rest.
                                                       if (statusOf(other) == QLatin1String("2"))
                                                           refuse(other, -11);
                                                       unknownStatus();
                                                   }});
            return ReplyReader::requiredText(reply, QStringLiteral("otp"));
        };
        co_return co_await postForm<QString>(QStringLiteral("FORGET_PASSWORD_API_URL"), formOf(params.toMap()), read);
    };
    auto result = co_await guardRemote<QString>(kWithoutSession, body);
    co_return result;
}

QCoro::Task<void> AuthRemoteRepository::changePassword(AuthChangePasswordParamsModel params)
{
    auto body = [&]() -> QCoro::Task<void> {
        const auto read = [](const QJsonObject &reply) -> bool {
            // The same handler twice: a refusal and an unknown status both fail with the reply's
            // message, or with the general text when it has none.
            requireStatusOne(reply, StatusFailures{messageFailure, messageFailure});
            return true;
        };
        co_await postForm<bool>(QStringLiteral("CHANGE_PASSWORD_API_URL"), formOf(params.toMap()), read);
    };
    co_await guardRemote<void>(kWithoutSession, body);
}

// The form arrives ready made and is posted as given; no field is added or checked here.
QCoro::Task<QString> AuthRemoteRepository::partnerApplicationFormSave(HttpForm form)
{
    auto body = [&]() -> QCoro::Task<QString> {
        const auto read = [](const QJsonObject &reply) -> QString {
            // A refusal carries the code 404, any other status only the message.
            requireStatusOne(reply,
                             StatusFailures{[](const QJsonObject &refused) { refuse(refused, 404); }, messageFailure});
            // On success the back-end's own message is the result.
            return ReplyReader::requiredText(reply, QStringLiteral("message"));
        };
        co_return co_await postForm<QString>(QStringLiteral("PARTNER_APPLICATION_FORM_API_URL"), form, read);
    };
    auto result = co_await guardRemote<QString>(kWithoutSession, body);
    co_return result;
}
