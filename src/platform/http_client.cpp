#include "http_client.h"
#include "l10n/fixed_texts.h"

#include <QCoroNetworkReply>
#include <QCoroTimer>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QThread>
#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QThreadStorage>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <limits>

HttpForm &HttpForm::add(const QString &name, const QString &value)
{
    m_parts.append(HttpFormPart{name, value.toUtf8(), {}, {}});
    return *this;
}

HttpForm &HttpForm::addBytes(const QString &name, const QByteArray &data, const QString &fileName,
                             const QString &contentType)
{
    m_parts.append(HttpFormPart{name, data, fileName.isEmpty() ? QStringLiteral("file") : fileName,
                                contentType});
    return *this;
}

HttpForm &HttpForm::addFile(const QString &name, const QString &filePath, const QString &contentType)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Cannot read the file " + filePath).toStdString());
    return addBytes(name, file.readAll(), QFileInfo(filePath).fileName(), contentType);
}

HttpForm HttpForm::fromMap(const QVariantMap &fields)
{
    HttpForm form;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const QVariant &v = it.value();
        const auto type = v.typeId();
        if (type == QMetaType::QVariantList || type == QMetaType::QStringList)
            form.add(it.key(), QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(v.toList()))
                                                     .toJson(QJsonDocument::Compact)));
        else if (type == QMetaType::QVariantMap)
            form.add(it.key(), QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(v.toMap()))
                                                     .toJson(QJsonDocument::Compact)));
        else if (!v.isValid() || v.isNull())
            form.add(it.key(), QString());
        else
            form.add(it.key(), v.toString());
    }
    return form;
}

QString HttpForm::textValue(const QString &name) const
{
    for (const auto &p : m_parts) {
        if (p.name == name && p.fileName.isEmpty())
            return QString::fromUtf8(p.data);
    }
    return {};
}

HttpClientFailure::HttpClientFailure(HttpFailureKind kind, std::optional<QString> description,
                                     std::optional<HttpReply> reply, QString fullText)
    : m_kind(kind), m_description(std::move(description)), m_reply(std::move(reply)),
      m_fullText(std::move(fullText)), m_what(m_fullText.toUtf8())
{
}

void HttpCancelToken::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    Q_EMIT cancelled();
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
    return {};
}

QString statusClass(int status)
{
    if (status >= 100 && status < 200) return QStringLiteral("informational response");
    if (status >= 300 && status < 400) return QStringLiteral("redirection");
    if (status >= 400 && status < 500) return QStringLiteral("client error");
    if (status >= 500 && status < 600) return QStringLiteral("server error");
    return QStringLiteral("unexpected status");
}

HttpClientFailure makeFailure(HttpFailureKind kind, const std::optional<QString> &description,
                              std::optional<HttpReply> reply, const QString &url, const QString &detail)
{
    QString full = QStringLiteral("HttpClientFailure [%1]: %2").arg(kindName(kind), description.value_or(QString()));
    full += QStringLiteral(" (POST/GET %1)").arg(url);
    if (!detail.isEmpty())
        full += QStringLiteral("\nError: ") + detail;
    return HttpClientFailure(kind, description, std::move(reply), full);
}

std::atomic<qint64> &defaultTimeoutMs()
{
    static std::atomic<qint64> ms{HttpClient::kDefaultTransferTimeout.count()};
    return ms;
}

std::chrono::milliseconds timeoutOf(const HttpRequest &request)
{
    return request.transferTimeout.value_or(HttpClient::defaultTransferTimeout());
}

QNetworkRequest makeRequest(const HttpRequest &request)
{
    QNetworkRequest req{QUrl(request.url)};
    for (const auto &[name, value] : request.headers)
        req.setRawHeader(name, value);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setTransferTimeout(int(std::min<qint64>(timeoutOf(request).count(), std::numeric_limits<int>::max())));
    return req;
}

QHttpMultiPart *makeMultipart(const HttpForm &form)
{
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &p : form.parts()) {
        QHttpPart part;
        QString disposition = QStringLiteral("form-data; name=\"%1\"").arg(p.name);
        if (!p.fileName.isEmpty()) {
            disposition += QStringLiteral("; filename=\"%1\"").arg(p.fileName);
            part.setHeader(QNetworkRequest::ContentTypeHeader,
                           p.contentType.isEmpty() ? QStringLiteral("application/octet-stream") : p.contentType);
        } else if (!p.contentType.isEmpty()) {
            part.setHeader(QNetworkRequest::ContentTypeHeader, p.contentType);
        }
        part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
        part.setBody(p.data);
        multi->append(part);
    }
    return multi;
}

struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const
    {
        if (reply)
            reply->deleteLater();
    }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, ReplyDeleter>;

// Wires progress and cancellation, waits for the reply and classifies its outcome.
QCoro::Task<HttpReply> awaitReply(QNetworkReply *reply, const HttpRequest &request, bool wantsBody)
{
    QPointer<HttpCancelToken> token = request.cancelToken;
    auto cancelledByUs = std::make_shared<bool>(false);
    QMetaObject::Connection cancelConn;
    if (token) {
        // A cancel may come from any callback, the reply's own progress report included: the
        // abort waits for the event loop, so the reply is never torn down inside its own signal.
        QPointer<QNetworkReply> guarded(reply);
        cancelConn = QObject::connect(
            token, &HttpCancelToken::cancelled, reply,
            [guarded, cancelledByUs] {
                *cancelledByUs = true;
                if (guarded && !guarded->isFinished())
                    guarded->abort();
            },
            Qt::QueuedConnection);
    }
    // Qt closes a transfer with a (0, 0) report; callers only see real progress.
    if (request.onSendProgress)
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [cb = request.onSendProgress](qint64 done, qint64 total) {
            if (done > 0 || total > 0)
                cb(done, total);
        });
    // A reply without a length ends with a report of done / done: its total stays unknown.
    if (request.onReceiveProgress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [cb = request.onReceiveProgress, reply](qint64 done, qint64 total) {
                             if (!reply->header(QNetworkRequest::ContentLengthHeader).isValid())
                                 total = -1;
                             if (done > 0 || total > 0)
                                 cb(done, total);
                         });

    if (!reply->isFinished()) {
        co_await reply;
        // The reply resumes us from inside its "finished" signal; what follows may end the
        // request and its client (and so delete the reply), so it runs on the next turn.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    QObject::disconnect(cancelConn);

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;
    const QNetworkReply::NetworkError error = reply->error();
    const QString url = request.url;

    if (*cancelledByUs || (token && token->isCancelled())) {
        throw makeFailure(HttpFailureKind::cancel, FixedTexts::requestCancelled(),
                          std::nullopt, url, reply->errorString());
    }
    // Nobody else aborts a transfer: a cancellation that is not ours is the transfer time-out.
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        throw makeFailure(HttpFailureKind::receiveTimeout, QStringLiteral("The server did not answer in time."),
                          std::nullopt, url,
                          QStringLiteral("no data for %1 ms: %2").arg(timeoutOf(request).count()).arg(reply->errorString()));
    }

    // A success status whose body broke off (the connection closed before the announced length)
    // is a transport failure, classified below.
    const bool bodyBrokeOff = status >= 200 && status <= 299 && error != QNetworkReply::NoError;
    if (statusAttr.isValid() && !bodyBrokeOff) {
        HttpReply result{status, wantsBody ? reply->readAll() : QByteArray()};
        if (status < 200 || status > 299) {
            if (!wantsBody)
                result.body = reply->readAll();
            const QString description =
                QStringLiteral("The request returned an invalid status code of %1 (%2).").arg(status).arg(statusClass(status));
            throw makeFailure(HttpFailureKind::badResponse, description, result, url, reply->errorString());
        }
        co_return result;
    }

    HttpFailureKind kind = HttpFailureKind::unknown;
    switch (error) {
    case QNetworkReply::TimeoutError:
        kind = HttpFailureKind::connectionTimeout;
        break;
    case QNetworkReply::SslHandshakeFailedError:
        kind = HttpFailureKind::badCertificate;
        break;
    case QNetworkReply::OperationCanceledError:
        kind = HttpFailureKind::cancel;
        break;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        kind = HttpFailureKind::connectionError;
        break;
    default:
        break;
    }
    if (kind == HttpFailureKind::connectionError && reply->errorString().contains(QLatin1String("timed out")))
        kind = HttpFailureKind::connectionTimeout;
    const QString description = kind == HttpFailureKind::connectionError
        ? QStringLiteral("The connection errored: %1").arg(reply->errorString())
        : reply->errorString();
    throw makeFailure(kind, description, std::nullopt, url, reply->errorString());
}

} // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() = default;

namespace {

QPointer<QNetworkAccessManager> &appThreadManager()
{
    static QPointer<QNetworkAccessManager> manager;
    return manager;
}

// Runs first in the application's destruction, while the application is still whole: its
// network thread may deliver an event up to the moment the manager has gone.
void deleteAppThreadManager()
{
    delete appThreadManager().data();
}

} // namespace

QNetworkAccessManager &HttpClient::manager()
{
    // The application's own thread deletes its manager when the application begins to go; a
    // thread-exit deletion would come after it, and a child's deletion after the application has
    // stopped taking events, both while the manager's network thread may still deliver some.
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        QPointer<QNetworkAccessManager> &appManager = appThreadManager();
        if (!appManager) {
            appManager = new QNetworkAccessManager;
            qAddPostRoutine(deleteAppThreadManager);
        }
        return *appManager;
    }
    static QThreadStorage<QNetworkAccessManager *> managers;
    if (!managers.hasLocalData())
        managers.setLocalData(new QNetworkAccessManager);
    return *managers.localData();
}

std::chrono::milliseconds HttpClient::defaultTransferTimeout()
{
    return std::chrono::milliseconds(defaultTimeoutMs().load());
}

void HttpClient::setDefaultTransferTimeout(std::chrono::milliseconds timeout)
{
    defaultTimeoutMs().store(timeout.count() > 0 ? timeout.count() : kDefaultTransferTimeout.count());
}

QCoro::Task<HttpReply> HttpClient::post(HttpRequest request)
{
    if (request.cancelToken && request.cancelToken->isCancelled())
        throw makeFailure(HttpFailureKind::cancel, FixedTexts::requestCancelled(), std::nullopt,
                          request.url, {});
    QHttpMultiPart *multi = makeMultipart(request.form);
    ReplyPtr reply(manager().post(makeRequest(request), multi));
    multi->setParent(reply.get());
    HttpReply result = co_await awaitReply(reply.get(), request, true);
    co_return result;
}

QCoro::Task<HttpReply> HttpClient::download(HttpRequest request, QString filePath)
{
    if (request.cancelToken && request.cancelToken->isCancelled())
        throw makeFailure(HttpFailureKind::cancel, FixedTexts::requestCancelled(), std::nullopt,
                          request.url, {});
    auto file = std::make_shared<QSaveFile>(filePath);
    if (!file->open(QIODevice::WriteOnly))
        throw makeFailure(HttpFailureKind::unknown, QStringLiteral("Cannot write the file %1").arg(filePath),
                          std::nullopt, request.url, file->errorString());

    ReplyPtr reply;
    if (request.form.isEmpty()) {
        reply.reset(manager().get(makeRequest(request)));
    } else {
        QHttpMultiPart *multi = makeMultipart(request.form);
        reply.reset(manager().post(makeRequest(request), multi));
        multi->setParent(reply.get());
    }
    QNetworkReply *raw = reply.get();
    auto written = std::make_shared<qint64>(0);
    QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, file, written] {
        const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
            return; // the error body stays in the reply
        *written += file->write(raw->readAll());
    });
    HttpReply result = co_await awaitReply(raw, request, false);
    *written += file->write(raw->readAll());
    // A file is whole only with the announced length: a transfer the network layer ends without
    // an error although the connection closed early (or that it restarted after a part had been
    // written) is a broken transfer, and its file is not kept.
    const QVariant announced = raw->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && raw->rawHeader("Content-Encoding").isEmpty() && announced.toLongLong() != *written) {
        file->cancelWriting();
        throw makeFailure(HttpFailureKind::connectionError,
                          QStringLiteral("The connection errored: %1 of %2 bytes arrived").arg(*written).arg(announced.toLongLong()),
                          std::nullopt, request.url, QStringLiteral("incomplete body"));
    }
    if (!file->commit())
        throw makeFailure(HttpFailureKind::unknown, QStringLiteral("Cannot write the file %1").arg(filePath),
                          std::nullopt, request.url, file->errorString());
    co_return result;
}
