/*
 * Builds multipart forms and failures, and puts each request through its checks before the network
 * transport carries it out. post, get and download take the same path: stop if already cancelled,
 * settle what becomes of credentials, obtain the transport, count the call as under way, then
 * await the reply. The checks come first, so a refused request neither loads the transport library
 * nor enters the count. A client object holds no state; the time limits, the size cap and the
 * count are process-wide atomics, so a changed default applies to clients that already exist.
 */
#include "http_client.h"
#include "core/web_address.h"
#include "l10n/fixed_texts.h"
#include "platform/http_transport.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>
#include <atomic>

HttpForm &HttpForm::add(const QString &name, const QString &value)
{
    // The file name stays empty, which is what marks a part as text for textValue().
    m_parts.append(HttpFormPart{name, value.toUtf8(), {}, {}});
    return *this;
}

HttpForm &HttpForm::addBytes(const QString &name, const QByteArray &data, const QString &fileName,
                             const QString &contentType)
{
    // A nameless file gets the name "file", since an empty name would turn the part into a text
    // field.
    m_parts.append(HttpFormPart{name, data, fileName.isEmpty() ? QStringLiteral("file") : fileName, contentType});
    return *this;
}

HttpForm &HttpForm::addFile(const QString &name, const QString &filePath, const QString &contentType)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Cannot read the file " + filePath).toStdString());
    return addBytes(name, file.readAll(), QFileInfo(filePath).fileName(), contentType);
}

// Fields follow the map's key order. Lists and maps are recognised before the null test, so the
// list 1, 2 becomes the text [1,2] and an empty list becomes []. An invalid or null value still
// sends its field, with empty text.
HttpForm HttpForm::fromMap(const QVariantMap &fields)
{
    HttpForm form;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const QVariant &v = it.value();
        const auto type = v.typeId();
        if (type == QMetaType::QVariantList || type == QMetaType::QStringList)
            form.add(it.key(),
                     QString::fromUtf8(
                         QJsonDocument(QJsonArray::fromVariantList(v.toList())).toJson(QJsonDocument::Compact)));
        else if (type == QMetaType::QVariantMap)
            form.add(it.key(),
                     QString::fromUtf8(
                         QJsonDocument(QJsonObject::fromVariantMap(v.toMap())).toJson(QJsonDocument::Compact)));
        else if (!v.isValid() || v.isNull())
            form.add(it.key(), QString());
        else
            form.add(it.key(), v.toString());
    }
    return form;
}

// The first text field of that name wins and file parts are passed over. A missing field and an
// empty one both give a string for which isEmpty() is true.
QString HttpForm::textValue(const QString &name) const
{
    for (const auto &p : m_parts) {
        if (p.name == name && p.fileName.isEmpty())
            return QString::fromUtf8(p.data);
    }
    return {};
}

// m_what is made from the member m_fullText, not from the parameter, which has been moved from by
// then. This relies on m_fullText being declared before m_what. Keeping the bytes as a member
// keeps the pointer returned by what() valid as long as the failure lives.
HttpClientFailure::HttpClientFailure(HttpFailureKind kind, std::optional<QString> description,
                                     std::optional<HttpReply> reply, QString fullText)
    : m_kind(kind), m_description(std::move(description)), m_reply(std::move(reply)), m_fullText(std::move(fullText)),
      m_what(m_fullText.toUtf8())
{
}

void HttpCancelToken::cancel()
{
    if (m_cancelled)
        return;
    // Set before the signal, so a directly connected slot already sees isCancelled() as true. A
    // second cancel() returns above and emits nothing.
    m_cancelled = true;
    Q_EMIT cancelled();
}

QMetaObject::Connection HttpCancelToken::whenCancelled(QObject *context, std::function<void()> handler)
{
    // Queued, so the handler never runs inside cancel() itself, and it is dropped if the context
    // is destroyed first. Connecting to a token that is already cancelled brings no call;
    // isCancelled() has to be checked for that.
    return QObject::connect(this, &HttpCancelToken::cancelled, context, std::move(handler), Qt::QueuedConnection);
}

namespace {

QString kindName(HttpFailureKind kind)
{
    switch (kind) {
    case HttpFailureKind::badResponse: return QStringLiteral("bad response");
    case HttpFailureKind::connectionError: return QStringLiteral("connection error");
    case HttpFailureKind::connectionTimeout: return QStringLiteral("connection timeout");
    case HttpFailureKind::sendTimeout: return QStringLiteral("send timeout");
    case HttpFailureKind::receiveTimeout: return QStringLiteral("receive timeout");
    case HttpFailureKind::badCertificate: return QStringLiteral("bad certificate");
    case HttpFailureKind::cancel: return QStringLiteral("request cancelled");
    case HttpFailureKind::unknown: return QStringLiteral("unknown");
    }
    // Reached only by a value outside the enumeration. Without a default case, compilers can warn
    // when a new kind has no name here.
    return {};
}

std::atomic<qint64> &defaultTimeoutMs()
{
    // Created on first use, which the language makes thread-safe; starts at 60,000, the 60 seconds
    // in milliseconds.
    static std::atomic<qint64> ms{HttpClient::kDefaultTransferTimeout.count()};
    return ms;
}

std::atomic<qint64> &maxReplyBytesSetting()
{
    static std::atomic<qint64> bytes{HttpClient::kDefaultMaxReplyBytes};
    return bytes;
}

std::atomic<qint64> &defaultDeadlineMs()
{
    static std::atomic<qint64> ms{HttpClient::kDefaultDeadline.count()};
    return ms;
}

std::atomic<qint64> &defaultDownloadDeadlineMs()
{
    static std::atomic<qint64> ms{HttpClient::kDefaultDownloadDeadline.count()};
    return ms;
}

std::atomic<int> &callsInFlightCount()
{
    static std::atomic<int> count{0};
    return count;
}

// Counts a request as under way for as long as it lives.
struct CallInFlight {
    // Held as a local of the request coroutines, so the count drops again when the awaited
    // transfer throws as well as when it returns.
    CallInFlight() { ++callsInFlightCount(); }
    ~CallInFlight() { --callsInFlightCount(); }
    CallInFlight(const CallInFlight &) = delete;
    CallInFlight &operator=(const CallInFlight &) = delete;
};

bool isTokenHeader(const QByteArray &name)
{
    return name.compare("authorization", Qt::CaseInsensitive) == 0;
}

int portOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portOf(a) == portOf(b);
}

} // namespace

bool HttpClient::mayCarryCredentials(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return true;
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        return false;
    return WebAddress::isLoopbackHost(url.host());
}

int HttpClient::callsInFlight()
{
    return callsInFlightCount().load();
}

bool HttpClient::followsRedirect(const QUrl &from, const QUrl &to, bool credentials, bool fileDownload)
{
    const QString scheme = to.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return false;
    if (fileDownload && scheme != QLatin1String("https"))
        return false;
    return !credentials || sameOrigin(from, to);
}

namespace {

// The token, the signed-in fields, a sign-in form and passwords go to another host only over https.
void refuseInsecureCredentials(const HttpRequest &request)
{
    if (HttpClient::carriesCredentials(request) && !HttpClient::mayCarryCredentials(QUrl(request.url)))
        throw HttpClientFailure::of(
            HttpFailureKind::connectionError,
            QStringLiteral("The connection errored: the address is not secure (https is needed)."), std::nullopt,
            request.url, QStringLiteral("credentials refused over plain http"));
}

} // namespace

QString HttpForm::quotedName(const QString &name)
{
    // As browsers do it (RFC 7578, 4.2): the three characters that would end the quoted text or
    // the header line are percent-encoded, everything else goes as it stands.
    QString out;
    // Room for the two surrounding quotes; an encoded character takes two more places and may make
    // the text grow.
    out.reserve(name.size() + 2);
    out.append(QLatin1Char('"'));
    // The name a"b comes out as "a%22b", outer quotes included. A percent sign is not encoded, so
    // the result cannot always be turned back into the exact name.
    for (const QChar ch : name) {
        if (ch == QLatin1Char('"'))
            out.append(QLatin1String("%22"));
        else if (ch == QLatin1Char('\r'))
            out.append(QLatin1String("%0D"));
        else if (ch == QLatin1Char('\n'))
            out.append(QLatin1String("%0A"));
        else
            out.append(ch);
    }
    out.append(QLatin1Char('"'));
    return out;
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() = default;

std::chrono::milliseconds HttpClient::defaultTransferTimeout()
{
    return std::chrono::milliseconds(defaultTimeoutMs().load());
}

void HttpClient::setDefaultTransferTimeout(std::chrono::milliseconds timeout)
{
    defaultTimeoutMs().store(timeout.count() > 0 ? timeout.count() : kDefaultTransferTimeout.count());
}

qint64 HttpClient::maxReplyBytes()
{
    return maxReplyBytesSetting().load();
}

void HttpClient::setMaxReplyBytes(qint64 bytes)
{
    maxReplyBytesSetting().store(bytes > 0 ? bytes : kDefaultMaxReplyBytes);
}

std::chrono::milliseconds HttpClient::defaultDeadline()
{
    return std::chrono::milliseconds(defaultDeadlineMs().load());
}

std::chrono::milliseconds HttpClient::defaultDownloadDeadline()
{
    return std::chrono::milliseconds(defaultDownloadDeadlineMs().load());
}

void HttpClient::setDefaultDeadlines(std::chrono::milliseconds call, std::chrono::milliseconds download)
{
    // Each value falls back on its own: zero for calls and one hour for downloads gives 15 minutes
    // and one hour.
    defaultDeadlineMs().store(call.count() > 0 ? call.count() : kDefaultDeadline.count());
    defaultDownloadDeadlineMs().store(download.count() > 0 ? download.count() : kDefaultDownloadDeadline.count());
}

HttpClientFailure HttpClientFailure::of(HttpFailureKind kind, const std::optional<QString> &description,
                                        std::optional<HttpReply> reply, const QString &url, const QString &detail)
{
    // Both places are filled in one pass, so a "%1" inside the description stays as it is. The
    // address gets a template of its own for the same reason: percent escapes in the text before
    // it are not taken for places.
    QString full = QStringLiteral("HttpClientFailure [%1]: %2").arg(kindName(kind), description.value_or(QString()));
    full += QStringLiteral(" (POST/GET %1)").arg(url);
    if (!detail.isEmpty())
        full += QStringLiteral("\nError: ") + detail;
    return HttpClientFailure(kind, description, std::move(reply), full);
}

// Any field at all makes a form count as credentials, whatever its name; without a form, the token
// header decides.
bool HttpClient::carriesCredentials(const HttpRequest &request)
{
    if (!request.form.isEmpty())
        return true;
    return std::any_of(request.headers.cbegin(), request.headers.cend(),
                       [](const auto &header) { return isTokenHeader(header.first); });
}

namespace {

// The transport, or the failure of every request when its library cannot be loaded.
HttpTransport &transport(const HttpRequest &request)
{
    QString reason;
    if (HttpTransport *loaded = HttpTransport::instance(&reason))
        return *loaded;
    throw HttpClientFailure::of(HttpFailureKind::unknown, QStringLiteral("The network library could not be loaded."),
                                std::nullopt, request.url, reason);
}

void refuseIfCancelled(const HttpRequest &request)
{
    if (request.cancelToken && request.cancelToken->isCancelled())
        throw HttpClientFailure::of(HttpFailureKind::cancel, FixedTexts::requestCancelled(), std::nullopt, request.url,
                                    {});
}

} // namespace

QCoro::Task<HttpReply> HttpClient::post(HttpRequest request)
{
    refuseIfCancelled(request);
    refuseInsecureCredentials(request);
    // Must come before the request is moved away, since a failure to load the library names the
    // request's address.
    HttpTransport &network = transport(request);
    const CallInFlight inFlight;
    HttpReply result = co_await network.post(std::move(request));
    co_return result;
}

QCoro::Task<HttpReply> HttpClient::get(HttpRequest request)
{
    refuseIfCancelled(request);
    // With the form and the token header gone the request carries no credentials, so the check for
    // a secure address is not needed and plain http is accepted.
    request.form = HttpForm();
    request.headers.removeIf([](const auto &header) { return isTokenHeader(header.first); });
    HttpTransport &network = transport(request);
    const CallInFlight inFlight;
    HttpReply result = co_await network.get(std::move(request));
    co_return result;
}

QCoro::Task<HttpReply> HttpClient::download(HttpRequest request, QString filePath)
{
    refuseIfCancelled(request);
    // A file download never carries the token, wherever it is redirected.
    request.headers.removeIf([](const auto &header) { return isTokenHeader(header.first); });
    // Comes after the token header is removed, so only a form can cause a refusal here. A formless
    // download over http goes ahead without its token.
    refuseInsecureCredentials(request);
    HttpTransport &network = transport(request);
    const CallInFlight inFlight;
    HttpReply result = co_await network.download(std::move(request), std::move(filePath));
    co_return result;
}
