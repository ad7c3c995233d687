/*
 * Turns whatever a remote operation threw into the exception its caller will see. An awaiting
 * caller enters through remoteFailureOf(), which picks the thread and gets the result as a value;
 * raiseRemoteFailure() holds the rules and throws. HTTP failures split two ways there: refused
 * replies whose variant reads the body take the server's own message, and the rest take a text
 * about the client failure. Exceptions of types the rules do not name pass through unchanged.
 */
#include "remote_failure.h"

#include "core/app_exception.h"
#include "core/app_workers.h"
#include "l10n/fixed_texts.h"
#include "l10n/text_accessors.h"
#include "platform/http_client.h"
#include "data/models/remote/reply_reader.h"

#include <QJsonObject>

#include <QCoroFuture>

namespace {

const QString kNoInternet = QStringLiteral("No Internet Connection");

// A refused reply in the user's language: whose side the fault is on, and the status code. The
// client's own description stays English, for the log.
std::optional<QString> refusalInUserLanguage(const HttpClientFailure &failure)
{
    // Without a bad response and a positive status there is nothing to tell the user about the
    // server, so the caller falls back to other texts.
    if (failure.kind() != HttpFailureKind::badResponse || !failure.reply() || failure.reply()->statusCode <= 0)
        return std::nullopt;
    const int status = failure.reply()->statusCode;
    // For example, 404 reads as a refused request, 503 as a server that could not answer, and 302
    // falls through to the unexpected answer.
    if (status >= 400 && status < 500)
        return Tr::messageServerRefusedTheRequest().arg(status);
    if (status >= 500 && status < 600)
        return Tr::messageServerCouldNotAnswerTheRequest().arg(status);
    return Tr::messageServerGaveAnUnexpectedAnswer().arg(status);
}

// Tries the translated refusal first, then the client's description, then `fallback`. An empty
// description counts as none, so the user is not shown a blank message.
QString clientText(const HttpClientFailure &failure, const QString &fallback)
{
    if (std::optional<QString> refused = refusalInUserLanguage(failure))
        return *refused;
    const auto &d = failure.description();
    return d.has_value() && !d->isEmpty() ? *d : fallback;
}

// Keeps a real status such as 503, and gives 404 when there is no reply or its status is zero or
// below.
qint64 replyStatusOr404(const HttpClientFailure &failure)
{
    return failure.reply().has_value() && failure.reply()->statusCode > 0 ? failure.reply()->statusCode : 404;
}

// Prefers the server's "message" over the client's text. The exception carries code 404 whatever
// the HTTP status was.
[[noreturn]] void raiseRefusedReply(const HttpClientFailure &failure)
{
    const QString fallback = clientText(failure, FixedTexts::somethingWentWrong());
    QJsonObject body;
    // A blank body is not decoded, as it would raise a format error; the object stays empty and
    // the fallback text is used.
    if (failure.reply().has_value() && !failure.reply()->body.trimmed().isEmpty())
        body = decodeReplyObject(failure.reply()->body); // a non-JSON body passes as ReplyFormatError
    const QJsonValue message = body.value(QLatin1String("message"));
    // Null is tested along with missing because jsonValueText() would turn it into the visible
    // word "null".
    if (message.isUndefined() || message.isNull())
        throw AppUnknownException(fallback, 404, QString());
    throw AppUnknownException(jsonValueText(message), 404, QString());
}

[[noreturn]] void raiseClientFailure(RemoteFailureVariant variant, const HttpClientFailure &failure)
{
    switch (variant) {
    case RemoteFailureVariant::service:
        throw AppHttpException(clientText(failure, FixedTexts::noServiceFound()), replyStatusOr404(failure),
                               failure.fullText());
    case RemoteFailureVariant::download:
        if (failure.kind() == HttpFailureKind::cancel)
            throw AppHttpException(QStringLiteral("Download Cancelled"), replyStatusOr404(failure), failure.fullText());
        throw AppHttpException(clientText(failure, FixedTexts::noServiceFound()), replyStatusOr404(failure),
                               failure.fullText());
    // The remaining variants report 404 even when the reply had another status, unlike service and
    // download.
    default: throw AppHttpException(clientText(failure, FixedTexts::somethingWentWrong()), 404, failure.fullText());
    }
}

bool refusedReplyReadsBody(RemoteFailureVariant variant)
{
    return variant == RemoteFailureVariant::standard || variant == RemoteFailureVariant::code500;
}

} // namespace

namespace {

// Catches what raiseRemoteFailure() throws and returns it as a value, including a format error
// from decoding the body.
RemoteFailure classified(RemoteFailureVariant variant, std::exception_ptr error)
{
    try {
        raiseRemoteFailure(variant, std::move(error));
    } catch (...) {
        return {std::current_exception()};
    }
}

// An exception_ptr can only be inspected by rethrowing it. The size must exceed the limit; a body
// of exactly kLargeBodyBytes is classified in place.
bool holdsLargeBody(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const HttpClientFailure &failure) {
        return failure.reply().has_value() && failure.reply()->body.size() > HttpClient::kLargeBodyBytes;
    } catch (...) {
        return false;
    }
}

} // namespace

QCoro::Task<RemoteFailure> remoteFailureOf(RemoteFailureVariant variant, std::exception_ptr error)
{
    if (!holdsLargeBody(error))
        co_return classified(variant, std::move(error));
    // The worker holds the only reference: the failure and its body go with it.
    auto classifying = AppWorkers::run(classified, variant, std::move(error));
    RemoteFailure failure = co_await classifying;
    co_return failure;
}

// The handlers are siblings, so an exception thrown inside one is not caught by the next: the
// AppUnknownException made from a refused reply is not wrapped again by the AppException branch.
void raiseRemoteFailure(RemoteFailureVariant variant, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const HttpClientFailure &failure) {
        if (failure.kind() == HttpFailureKind::badResponse && refusedReplyReadsBody(variant))
            raiseRefusedReply(failure);
        raiseClientFailure(variant, failure);
    } catch (const SocketFailure &failure) {
        const bool code500 = variant == RemoteFailureVariant::code500 || variant == RemoteFailureVariant::clientText;
        throw AppNoInternetConnectionException(kNoInternet, code500 ? 500 : 404, QString::fromUtf8(failure.what()));
    } catch (const AppException &member) {
        // Rewrapping drops the concrete type but keeps the message, status and actual message; the
        // bare throw below keeps the original object and its type.
        if (variant == RemoteFailureVariant::code500 || variant == RemoteFailureVariant::clientText)
            throw AppUnknownException(member.message(), member.statusCode(), member.actualMessage());
        throw;
    }
}
