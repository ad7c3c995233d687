/*
 * Builds form posts in the name of the signed-in user and reads their replies. A request takes its
 * address and reply cap from an environment key, and its role fields and token header from the
 * session as it stands at that moment. Once posted, the reply is decoded, tested for a refusal if
 * asked and handed to a reader, on the calling thread when small and on a worker when large; a
 * failure on either path is raised again in the awaiting coroutine. The free functions at the end
 * judge the "status" of a decoded reply and differ in what they refuse and how.
 */
#include "signed_in_request.h"

#include "core/app_workers.h"
#include "core/env.h"
#include "data/models/remote/reply_reader.h"

#include <QStringList>

#include <QCoroFuture>

#include <exception>

#include <string>

QString SignedInRequest::tokenHeaderValue(const QString &token)
{
    return QStringLiteral("token ") + token;
}

RequestFields SignedInRequest::roleFields(const Session &session)
{
    if (!session.isSignedIn())
        return {};
    // All three keys go out even when a value is empty, so an own account sends "loggedin_uid" as
    // an empty field rather than leaving it out.
    return RequestFields{
        {QStringLiteral("loggedin_pid"), session.partnerId},
        {QStringLiteral("loggedin_uid"), session.ownAccount ? QString() : session.userId},
        {QStringLiteral("loggedin_role"), session.role},
    };
}

RequestFields SignedInRequest::fields(RequestFields own)
{
    own.merge(roleFields());
    return own;
}

HttpHeaders SignedInRequest::tokenHeaders()
{
    // One copy serves both the test and the token, so the two cannot come from different sessions.
    // The test is wider than the one in roleFields(): a request built during a sign-in can carry
    // the token without role fields.
    const Session session = Session::current();
    if (!session.holdsRecord())
        return {};
    return {{QByteArray(tokenHeaderName), tokenHeaderValue(session.token).toUtf8()}};
}

HttpRequest SignedInRequest::build(const QString &envKey, RequestFields own, const HttpForm &extra)
{
    // Started without own fields, because these must first be merged with the role fields; adding
    // them here as well would put them in the form twice.
    HttpRequest request = buildWithoutRoleFields(envKey);
    fields(std::move(own)).addTo(request.form);
    for (const auto &part : extra.parts()) {
        // The file name decides how a part travels. Without one its bytes are read as UTF-8 text,
        // so binary data needs a file name to pass through unchanged.
        if (part.fileName.isEmpty())
            request.form.add(part.name, QString::fromUtf8(part.data));
        else
            request.form.addBytes(part.name, part.data, part.fileName, part.contentType);
    }
    return request;
}

qint64 SignedInRequest::replyCapFor(const QString &envKey)
{
    // Typed as qint64 so that the products below are computed in 64 bits.
    constexpr qint64 mib = 1024 * 1024;
    // The whole catalog: the largest reply of the back-end.
    static const QStringList catalogs{QStringLiteral("PRODUCTS_LIST_API_URL"),
                                      QStringLiteral("PARTNER_PANEL_PRODUCT_LIST_API_URL")};
    // The exact keys are tested before the substrings further down, and the order matters:
    // "CRM_CUSTOMER_LIST_API_URL" also contains "_LIST_API_URL" and would get 64 MiB instead of 16
    // if the loop ran first.
    if (catalogs.contains(envKey))
        return HttpClient::kDefaultMaxReplyBytes;
    // A page of leads, their follow-ups or their look-alikes: a few MB for 200 rows.
    static const QStringList leadPages{QStringLiteral("CRM_CUSTOMER_LIST_API_URL"),
                                       QStringLiteral("CRM_CUSTOMER_FOLLOWUP_API_URL"),
                                       QStringLiteral("CRM_LIKE_DUPLICATE_LIST_API_URL")};
    if (leadPages.contains(envKey))
        return 16 * mib;
    // A guide or datasheet: its details and the list of its sections (their markup comes apart).
    static const QStringList guides{QStringLiteral("CLI_GUI_API_URL"), QStringLiteral("DATASHEET_API_URL")};
    if (guides.contains(envKey))
        return 16 * mib;
    // Lists that grow with the business (orders, quotes, partners, analyses, the gallery, the
    // countries with their states and cities), and the
    // documents that come back as data addresses (price lists, quote files, templates).
    static const QStringList growing{QStringLiteral("_LIST_API_URL"),  QStringLiteral("_TAB_API_URL"),
                                     QStringLiteral("ANALYSIS"),       QStringLiteral("PRICE"),
                                     QStringLiteral("DOWNLOAD"),       QStringLiteral("GALLERY"),
                                     QStringLiteral("COUNTRIES"),      QStringLiteral("PARTNERS_AND_CUSTOMERS"),
                                     QStringLiteral("CUSTOMER_BULK_"), QStringLiteral("QUOTE_PRODUCT"),
                                     QStringLiteral("QUOTE_DETAILS"),  QStringLiteral("ORDER_DETAILS")};
    // A match anywhere in the key counts, case-sensitively, so a new key containing "PRICE" gets
    // 64 MiB without being listed, while one that matches nothing falls to 8 MiB.
    for (const QString &part : growing) {
        if (envKey.contains(part))
            return 64 * mib;
    }
    // One record, a few settings or an acknowledgement.
    return 8 * mib;
}

HttpRequest SignedInRequest::buildWithoutRoleFields(const QString &envKey, RequestFields own)
{
    HttpRequest request;
    request.url = Env::value(envKey);
    request.maxReplyBytes = replyCapFor(envKey);
    own.addTo(request.form);
    request.headers = tokenHeaders();
    return request;
}

HttpRequest SignedInRequest::buildWithToken(const QString &envKey, const QString &token, RequestFields own)
{
    HttpRequest request = build(envKey, std::move(own));
    if (token.isEmpty())
        return request;
    // build() may already have added the session's token. It is removed first so that the request
    // carries a single "Authorization" header; the role fields remain those of the session.
    request.headers.removeIf([](const auto &header) { return header.first == QByteArray(tokenHeaderName); });
    request.headers.append({QByteArray(tokenHeaderName), tokenHeaderValue(token).toUtf8()});
    return request;
}

QJsonObject ReadReply::object() const
{
    if (!value.isObject())
        throw ReplyFormatError("The server's reply is not a JSON object");
    return value.toObject();
}

HttpRequest SignedInRequest::buildBare(const QString &envKey)
{
    HttpRequest request;
    request.url = Env::value(envKey);
    request.maxReplyBytes = replyCapFor(envKey);
    return request;
}

namespace {

// The reading of one reply, wherever it runs; a failure is kept to be raised on the caller's thread.
std::exception_ptr readReply(ReadReply &read, bool refuse, const std::function<void(const ReadReply &)> &reader)
{
    try {
        // The order is fixed: the refusal test needs the decoded value, and the reader must not
        // run on a refused reply. An exception from any of the three steps ends the reading and
        // becomes the result.
        read.value = decodeReplyValue(read.http.body);
        if (refuse)
            checkErrorInResponse(read.value);
        if (reader)
            reader(read);
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

} // namespace

QCoro::Task<void> SignedInRequest::readReceived(HttpReply reply, bool refuse,
                                                std::function<void(const ReadReply &)> reader)
{
    // Shared with the worker's closure, which keeps the reply alive for as long as the reading
    // needs it.
    auto read = std::make_shared<ReadReply>();
    read->http = std::move(reply);
    std::exception_ptr failure;
    // A body of exactly decodeAsideBytes is still read on the calling thread; one byte more sends
    // it to the worker.
    if (read->http.body.size() <= decodeAsideBytes) {
        failure = readReply(*read, refuse, reader);
    } else {
        // The decoded tree and the body are let go on the worker too: freeing a tree is as long
        // as building it, and unmapping tens of MB of body stalls the thread that does it.
        auto reading = AppWorkers::run([read, refuse, &reader] {
            std::exception_ptr failed = readReply(*read, refuse, reader);
            read->value = QJsonValue();
            read->http.body = QByteArray();
            return failed;
        });
        // The closure holds `reader` by reference. That parameter lives in this coroutine's frame,
        // which stays suspended here until the worker has finished.
        failure = co_await reading;
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<HttpReply> SignedInRequest::send(HttpRequest request)
{
    HttpClient client;
    HttpReply reply = co_await client.post(std::move(request));
    // The refusal test alone: no body at all is no reply and passes.
    if (reply.body.trimmed().isEmpty())
        co_return reply;
    const std::function<void(const ReadReply &)> none;
    // The reply is passed as a copy because the caller gets it back: the reading clears its own
    // body, not this one.
    co_await readReceived(reply, true, none);
    co_return reply;
}

QCoro::Task<HttpReply> SignedInRequest::sendUnchecked(HttpRequest request)
{
    HttpClient client;
    HttpReply reply = co_await client.post(std::move(request));
    co_return reply;
}

QCoro::Task<QJsonObject> SignedInRequest::post(QString envKey, RequestFields own)
{
    // The object test runs as the reader, so a reply of another shape fails inside readReceived()
    // like a decoding error.
    const auto object = [](const ReadReply &read) { return read.object(); };
    QJsonObject reply = co_await readWith<QJsonObject>(build(envKey, std::move(own)), object);
    co_return reply;
}

void requireOk(const HttpReply &reply, const char *what)
{
    if (reply.statusCode == 200)
        return;
    throw ReplyFormatError(std::string(what) + " answered with HTTP " + std::to_string(reply.statusCode)
                           + " instead of 200");
}

bool isStatusOne(const QJsonObject &reply)
{
    return jsonValueText(reply.value(QLatin1String("status"))) == QLatin1String("1");
}

bool isStatusZero(const QJsonObject &reply)
{
    return jsonValueText(reply.value(QLatin1String("status"))) == QLatin1String("0");
}

void refuseStatusZero(const QJsonObject &reply)
{
    if (isStatusZero(reply))
        checkErrorInResponse(reply);
}

void requireStatusOne(const QJsonObject &reply, const char *what)
{
    if (isStatusOne(reply))
        return;
    // Raises the refusal for "0" and returns for other values. A status of "10" therefore passes
    // this call and ends in the ReplyFormatError below.
    checkErrorInResponse(reply);
    throw ReplyFormatError(std::string(what) + " answered with an unexpected status");
}

QJsonObject statusOneObject(const QJsonValue &decoded, const char *what)
{
    // Tested before the shape, so that a refusal is reported with its own message. Callers that
    // read without the refusal test, such as sendStatusOne(), depend on it here.
    checkErrorInResponse(decoded);
    if (!decoded.isObject())
        throw ReplyFormatError(std::string(what) + ": the reply is not a JSON object");
    QJsonObject reply = decoded.toObject();
    requireStatusOne(reply, what);
    return reply;
}

void requireStatusOne(const QJsonObject &reply, const StatusFailures &failures)
{
    if (isStatusOne(reply))
        return;
    const auto &failure = isStatusZero(reply) ? failures.refused : failures.unknown;
    // An empty std::function would throw std::bad_function_call when called, so a failure left
    // unset is skipped and the general error below is raised.
    if (failure)
        failure(reply);
    throw ReplyFormatError("The call answered with an unexpected status");
}

void throwRefusal(const QJsonObject &reply)
{
    throw AppUnknownException(jsonValueText(reply.value(QLatin1String("message"))), 404, QString());
}

void requireStatusOneRefusingAnyZero(const QJsonObject &reply, const char *what)
{
    if (isStatusOne(reply))
        return;
    // Looks for the character, not the value: "200" is refused with the reply's message, while "2"
    // or a missing status gives the format error.
    if (jsonValueText(reply.value(QLatin1String("status"))).contains(QLatin1Char('0')))
        throwRefusal(reply);
    throw ReplyFormatError(std::string(what) + " answered with an unknown status");
}

void refuseUnlessStatusOne(const QJsonObject &reply)
{
    if (isStatusOne(reply))
        return;
    // toString() gives an empty text for a value that is not a string, so a numeric message is
    // dropped here, whereas throwRefusal() reads it through jsonValueText().
    const QString message = reply.value(QLatin1String("message")).toString();
    throw AppUnknownException(message, 404, message);
}
