#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <utility>

#include <QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QUrl;

// One field of a multipart form: a text, or a file's bytes with its name and type.
struct HttpFormPart {
    QString name;
    QByteArray data;
    QString fileName;    // empty for a text field
    QString contentType; // empty: text/plain for text, application/octet-stream for files
};

class HttpForm final {
public:
    HttpForm &add(const QString &name, const QString &value);
    HttpForm &addBytes(const QString &name, const QByteArray &data, const QString &fileName,
                       const QString &contentType = {});
    // Reads the file now; throws std::runtime_error when it cannot be read.
    HttpForm &addFile(const QString &name, const QString &filePath, const QString &contentType = {});
    // Values are sent as their text form; lists and maps as JSON text.
    static HttpForm fromMap(const QVariantMap &fields);

    [[nodiscard]] const QList<HttpFormPart> &parts() const { return m_parts; }
    [[nodiscard]] bool isEmpty() const { return m_parts.isEmpty(); }
    [[nodiscard]] QString textValue(const QString &name) const;
    // A field or file name as the quoted text of its part's Content-Disposition: a quote, CR and
    // LF percent-encoded, so no name can end the text or the header and split the form.
    [[nodiscard]] static QString quotedName(const QString &name);

private:
    QList<HttpFormPart> m_parts;
};

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;
using HttpProgress = std::function<void(qint64 done, qint64 total)>;

struct HttpReply {
    int statusCode = 0;
    QByteArray body;
};

enum class HttpFailureKind {
    badResponse, // an HTTP status outside 200..299
    connectionError,
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    cancel,
    unknown,
};

// How the HTTP client reports a failed request.
class HttpClientFailure final : public std::exception {
public:
    HttpClientFailure(HttpFailureKind kind, std::optional<QString> description, std::optional<HttpReply> reply,
                      QString fullText);
    // A failure of the request to `url`, its full text naming the kind, the description, the
    // address and the transport's `detail` (when there is one).
    [[nodiscard]] static HttpClientFailure of(HttpFailureKind kind, const std::optional<QString> &description,
                                              std::optional<HttpReply> reply, const QString &url,
                                              const QString &detail);

    [[nodiscard]] HttpFailureKind kind() const { return m_kind; }
    // The client's own description, when it gave one.
    [[nodiscard]] const std::optional<QString> &description() const { return m_description; }
    [[nodiscard]] const std::optional<HttpReply> &reply() const { return m_reply; }
    [[nodiscard]] const QString &fullText() const { return m_fullText; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    HttpFailureKind m_kind;
    std::optional<QString> m_description;
    std::optional<HttpReply> m_reply;
    QString m_fullText;
    QByteArray m_what;
};

// A socket failure that reaches an operation from outside the HTTP client.
class SocketFailure final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Cancels the request it is handed to; may be cancelled before the request starts.
class HttpCancelToken final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void cancel();
    [[nodiscard]] bool isCancelled() const { return m_cancelled; }
    // Calls `handler` in `context`'s thread, from the event loop, each time the token is cancelled.
    QMetaObject::Connection whenCancelled(QObject *context, std::function<void()> handler);

Q_SIGNALS:
    void cancelled();

private:
    bool m_cancelled = false;
};

// Not an aggregate on purpose (g++ 12 mishandles aggregate temporaries in co_await expressions).
struct HttpRequest {
    HttpRequest() = default;
    explicit HttpRequest(QString address) : url(std::move(address)) {}

    QString url;
    HttpForm form;
    HttpHeaders headers;
    HttpProgress onSendProgress;
    HttpProgress onReceiveProgress;
    HttpCancelToken *cancelToken = nullptr;
    // How long the transfer may go without a byte moving before it fails as a time-out;
    // none: HttpClient::defaultTransferTimeout().
    std::optional<std::chrono::milliseconds> transferTimeout;
    // How long the whole request may take; none: HttpClient::defaultDeadline() (a call) or
    // defaultDownloadDeadline() (a file download).
    std::optional<std::chrono::milliseconds> deadline;
    // The most bytes of reply body read before the transfer is aborted; none: HttpClient::maxReplyBytes().
    std::optional<qint64> maxReplyBytes;
};

// A form-post HTTP client awaited on the UI thread. Clients are cheap: all clients of a thread
// share one network manager, so connections to the back-end are kept open and reused. The
// transfers are the network transport's (platform/http_transport.h), loaded with its library.
class HttpClient final {
public:
    // The transfer time-out of requests that name none.
    static constexpr std::chrono::milliseconds kDefaultTransferTimeout{std::chrono::seconds(60)};

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    // The reply size past which a transfer is aborted: ten times and more the largest reply of
    // the back-end (the catalog of 10,000 products, 25.8 MB).
    static constexpr qint64 kDefaultMaxReplyBytes = qint64(300) * 1024 * 1024;
    // A body read into memory arrives in pieces; one larger than this is joined on a worker.
    static constexpr qsizetype kLargeBodyBytes = qsizetype(1024) * 1024;
    // The overall deadlines of a call and of a file download that name none.
    static constexpr std::chrono::milliseconds kDefaultDeadline{std::chrono::minutes(15)};
    static constexpr std::chrono::milliseconds kDefaultDownloadDeadline{std::chrono::hours(2)};

    // The size cap of requests that name none; a zero or negative value restores the constant.
    [[nodiscard]] static qint64 maxReplyBytes();
    static void setMaxReplyBytes(qint64 bytes);
    [[nodiscard]] static std::chrono::milliseconds defaultDeadline();
    [[nodiscard]] static std::chrono::milliseconds defaultDownloadDeadline();
    // Replaces both for the whole process; zero or negative values restore the constants.
    static void setDefaultDeadlines(std::chrono::milliseconds call, std::chrono::milliseconds download);

    // The time-out of requests that name none: kDefaultTransferTimeout unless replaced (tests).
    [[nodiscard]] static std::chrono::milliseconds defaultTransferTimeout();
    // Replaces it for the whole process; a zero or negative value restores the constant.
    static void setDefaultTransferTimeout(std::chrono::milliseconds timeout);

    // Whether a request to the address may carry credentials (a form or the token): over https,
    // or over http to this machine (loopback) only. Other requests are refused before sending.
    [[nodiscard]] static bool mayCarryCredentials(const QUrl &url);
    // Whether a request to `from` follows a redirect to `to`: only to http(s); a file download only
    // to https; a request carrying credentials (a form or a token header) only within its origin
    // (scheme, host and port). A refused redirect ends the request as a connection error.
    [[nodiscard]] static bool followsRedirect(const QUrl &from, const QUrl &to, bool credentials, bool fileDownload);
    // Whether the request carries what only its own server may see: a form (signed-in fields, a
    // sign-in form or a password) or a token header.
    [[nodiscard]] static bool carriesCredentials(const HttpRequest &request);

    // How many requests of the process are under way: sent, their outcome not yet handed back.
    [[nodiscard]] static int callsInFlight();

    // A POST with the form as multipart body. Throws HttpClientFailure.
    QCoro::Task<HttpReply> post(HttpRequest request);
    // A GET whose body comes back in memory, under the same size cap, deadline, time-out and
    // redirect checks as a call; neither a form nor a token header is sent. Throws HttpClientFailure.
    QCoro::Task<HttpReply> get(HttpRequest request);
    // A GET (or a POST when the request has a form) whose body is written to filePath; a token
    // header is never sent.
    // The file appears only when the download completes; on failure nothing is left behind.
    QCoro::Task<HttpReply> download(HttpRequest request, QString filePath);
};
