#include "network_http_transport.h"

#include "core/app_workers.h"
#include "core/detached_task.h"
#include "core/worker_result.h"
#include "l10n/fixed_texts.h"
#include "network_picture_disk_cache.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QMutex>
#include <QPointer>
#include <QSaveFile>
#include <QThread>
#include <QThreadStorage>
#include <QTimer>
#include <QUrl>

#include <QCoroFuture>

#include <algorithm>
#include <coroutine>
#include <exception>
#include <limits>

namespace {

// A refused reply in plain words: whose side the fault is on, and the status code.
QString refusedReplyText(int status)
{
    if (status >= 400 && status < 500)
        return QStringLiteral("The server refused the request (error %1).").arg(status);
    if (status >= 500 && status < 600)
        return QStringLiteral("The server could not answer the request (error %1).").arg(status);
    return QStringLiteral("The server gave an unexpected answer (code %1).").arg(status);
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
    // Every redirect is checked in awaitReply() before it is followed.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    req.setTransferTimeout(int(std::min<qint64>(timeoutOf(request).count(), std::numeric_limits<int>::max())));
    return req;
}

QHttpMultiPart *makeMultipart(const HttpForm &form)
{
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &p : form.parts()) {
        QHttpPart part;
        QString disposition = QStringLiteral("form-data; name=") + HttpForm::quotedName(p.name);
        if (!p.fileName.isEmpty()) {
            disposition += QStringLiteral("; filename=") + HttpForm::quotedName(p.fileName);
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

// Takes the bytes of a success reply that go to a file; none: they stay in the reply's body.
using HttpBodySink = std::function<void(const QByteArray &chunk)>;

// What a reply's watchers saw; shared with the callbacks, which may outlive the coroutine frame.
struct ReplyWatch {
    // Room for this many pieces is taken at once, in a block of its own: one larger than the
    // allocator keeps in a thread's cache of freed blocks. A small block from that cache may be
    // one another thread allocated (a worker's, freed here); growing it here would make this
    // thread work in the worker's heap and first merge every small block freed there (hundreds
    // of thousands after a large list was let go on a worker), a stall of tens of milliseconds.
    static constexpr qsizetype kReservedPieces = 128;
    ReplyWatch() { body.reserve(kReservedPieces); }

    QUrl refusedRedirect;
    bool tooLarge = false;
    bool pastDeadline = false;
    qint64 received = 0;
    // The body's pieces as they were read: joined once, when the reply is whole.
    QList<QByteArray> body;
};

QByteArray joinedPieces(QList<QByteArray> pieces)
{
    qsizetype size = 0;
    for (const QByteArray &piece : std::as_const(pieces))
        size += piece.size();
    QByteArray whole;
    whole.reserve(size);
    for (const QByteArray &piece : std::as_const(pieces))
        whole.append(piece);
    return whole;
}

// The body in one piece. A large one is joined on a worker, where its pieces are freed too: the
// thread that awaits the reply never copies a whole large body.
QCoro::Task<QByteArray> joinedBody(QList<QByteArray> pieces)
{
    if (pieces.size() == 1)
        co_return pieces.takeFirst();
    qsizetype size = 0;
    for (const QByteArray &piece : std::as_const(pieces))
        size += piece.size();
    if (size <= HttpClient::kLargeBodyBytes)
        co_return joinedPieces(std::move(pieces));
    QByteArray whole = co_await WorkerResult::taken(AppWorkers::run(joinedPieces, std::move(pieces)));
    co_return whole;
}

// What the reply holds now. The network thread hands the body over in pieces, and one read
// whole is taken as it is, shared and not copied: the thread that awaits the reply neither copies
// nor allocates the body, whose pieces are let go wherever the body goes (on a worker when it is
// large). Pieces handed over at once are read together, in one copy.
QByteArray takeBuffered(QNetworkReply *reply)
{
    const qint64 buffered = reply->bytesAvailable();
    return buffered > 0 ? reply->read(buffered) : QByteArray();
}

// The body read as it arrives, against the size cap, into `sink` (a success reply, when given) or
// the reply's body; a length announced past the cap ends the transfer at once. Returns the reader,
// run once more when the reply is done.
std::function<void()> watchBody(QNetworkReply *reply, const std::shared_ptr<ReplyWatch> &watch, qint64 cap,
                                HttpBodySink sink)
{
    const auto overCap = [reply, watch] {
        watch->tooLarge = true;
        if (!reply->isFinished())
            reply->abort();
    };
    std::function<void()> drain = [reply, watch, cap, sink = std::move(sink), overCap] {
        if (watch->tooLarge || !watch->refusedRedirect.isEmpty() || !reply->isOpen())
            return;
        const QByteArray chunk = takeBuffered(reply);
        watch->received += chunk.size();
        if (watch->received > cap) {
            overCap();
            return;
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const bool success = status.isValid() && status.toInt() >= 200 && status.toInt() <= 299;
        if (sink && success)
            sink(chunk);
        else
            watch->body.append(chunk); // an error reply's body stays with the failure
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, drain);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cap, overCap] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > cap)
            overCap();
    });
    return drain;
}

// Ends the whole transfer at `deadline`; returns the timer, stopped once the reply is done.
QTimer *watchDeadline(QNetworkReply *reply, const std::shared_ptr<ReplyWatch> &watch,
                      std::chrono::milliseconds deadline)
{
    auto *deadlineTimer = new QTimer(reply);
    deadlineTimer->setSingleShot(true);
    QObject::connect(deadlineTimer, &QTimer::timeout, reply, [reply, watch] {
        watch->pastDeadline = true;
        if (!reply->isFinished())
            reply->abort();
    });
    deadlineTimer->start(int(std::clamp<qint64>(deadline.count(), 0, std::numeric_limits<int>::max())));
    return deadlineTimer;
}

// Every redirect is checked before it is followed: one the client does not follow ends the
// transfer.
void watchRedirects(QNetworkReply *reply, const HttpRequest &request, bool wantsBody,
                    const std::shared_ptr<ReplyWatch> &watch)
{
    const QUrl origin(request.url);
    const bool credentials = HttpClient::carriesCredentials(request);
    QObject::connect(reply, &QNetworkReply::redirected, reply,
                     [reply, origin, credentials, wantsBody, watch](const QUrl &target) {
                         const QUrl to = reply->url().resolved(target);
                         if (HttpClient::followsRedirect(origin, to, credentials, !wantsBody)) {
                             watch->body.clear(); // the redirect's own body
                             Q_EMIT reply->redirectAllowed();
                             return;
                         }
                         watch->refusedRedirect = to;
                         reply->abort();
                     });
}

// Aborts the reply when `token` is cancelled; none: nothing to watch.
QMetaObject::Connection watchCancel(QNetworkReply *reply, const QPointer<HttpCancelToken> &token,
                                    const std::shared_ptr<bool> &cancelledByUs)
{
    if (!token)
        return {};
    // A cancel may come from any callback, the reply's own progress report included: the
    // abort waits for the event loop, so the reply is never torn down inside its own signal.
    QPointer<QNetworkReply> guarded(reply);
    return token->whenCancelled(reply, [guarded, cancelledByUs] {
        *cancelledByUs = true;
        if (guarded && !guarded->isFinished())
            guarded->abort();
    });
}

// The request's progress callbacks, with Qt's closing reports left out.
void forwardProgress(QNetworkReply *reply, const HttpRequest &request)
{
    // Qt closes a transfer with a (0, 0) report; callers only see real progress.
    if (request.onSendProgress)
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                         [cb = request.onSendProgress](qint64 done, qint64 total) {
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
}

// Throws for a transfer that was stopped: cancelled, a redirect refused, a reply too large, the
// deadline passed, or Qt's transfer time-out.
void throwIfStopped(QNetworkReply *reply, const HttpRequest &request, const ReplyWatch &watch, bool cancelled,
                    qint64 cap, std::chrono::milliseconds deadline)
{
    if (cancelled) {
        throw HttpClientFailure::of(HttpFailureKind::cancel, FixedTexts::requestCancelled(), std::nullopt, request.url,
                                    reply->errorString());
    }
    if (!watch.refusedRedirect.isEmpty()) {
        throw HttpClientFailure::of(
            HttpFailureKind::connectionError,
            QStringLiteral("The connection errored: the server redirected the request elsewhere."), std::nullopt,
            request.url,
            QStringLiteral("redirect to %1 refused")
                .arg(watch.refusedRedirect.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
    }
    if (watch.tooLarge) {
        throw HttpClientFailure::of(HttpFailureKind::unknown, QStringLiteral("The server's reply is too large."),
                                    std::nullopt, request.url, QStringLiteral("the reply went past %1 bytes").arg(cap));
    }
    if (watch.pastDeadline) {
        throw HttpClientFailure::of(HttpFailureKind::receiveTimeout,
                                    QStringLiteral("The server did not answer in time."), std::nullopt, request.url,
                                    QStringLiteral("not finished within %1 ms").arg(deadline.count()));
    }
    // Nobody else aborts a transfer: a cancellation that is not ours is the transfer time-out.
    if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError) {
        throw HttpClientFailure::of(
            HttpFailureKind::receiveTimeout, QStringLiteral("The server did not answer in time."), std::nullopt,
            request.url,
            QStringLiteral("no data for %1 ms: %2").arg(timeoutOf(request).count()).arg(reply->errorString()));
    }
}

// Throws the failure of a reply that brought no usable status: the transport's own.
[[noreturn]] void throwTransportFailure(QNetworkReply *reply, const QString &url)
{
    const QNetworkReply::NetworkError error = reply->error();
    HttpFailureKind kind = HttpFailureKind::unknown;
    switch (error) {
    case QNetworkReply::TimeoutError: kind = HttpFailureKind::connectionTimeout; break;
    case QNetworkReply::SslHandshakeFailedError: kind = HttpFailureKind::badCertificate; break;
    case QNetworkReply::OperationCanceledError: kind = HttpFailureKind::cancel; break;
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
    case QNetworkReply::ProtocolInvalidOperationError: kind = HttpFailureKind::connectionError; break;
    default: break;
    }
    if (kind == HttpFailureKind::connectionError && reply->errorString().contains(QLatin1String("timed out")))
        kind = HttpFailureKind::connectionTimeout;
    const QString description = kind == HttpFailureKind::connectionError
                                    ? QStringLiteral("The connection errored: %1").arg(reply->errorString())
                                    : reply->errorString();
    throw HttpClientFailure::of(kind, description, std::nullopt, url, reply->errorString());
}

// Wires progress and cancellation, waits for the reply and classifies its outcome. The body is
// read as it arrives, against the size cap, into `sink` (a success reply, when given) or the
// reply's body; the whole transfer ends at the request's deadline.
QCoro::Task<HttpReply> awaitReply(QNetworkReply *reply, const HttpRequest &request, HttpBodySink sink)
{
    const bool wantsBody = !sink;
    QPointer<HttpCancelToken> token = request.cancelToken;
    auto cancelledByUs = std::make_shared<bool>(false);
    auto watch = std::make_shared<ReplyWatch>();
    const qint64 cap = request.maxReplyBytes.value_or(HttpClient::maxReplyBytes());
    const std::chrono::milliseconds deadline =
        request.deadline.value_or(wantsBody ? HttpClient::defaultDeadline() : HttpClient::defaultDownloadDeadline());
    const std::function<void()> drain = watchBody(reply, watch, cap, std::move(sink));
    QTimer *const deadlineTimer = watchDeadline(reply, watch, deadline);
    watchRedirects(reply, request, wantsBody, watch);
    const QMetaObject::Connection cancelConn = watchCancel(reply, token, cancelledByUs);
    forwardProgress(reply, request);

    if (!reply->isFinished()) {
        // Awaited as a signal of the reply, through the core of the coroutine library: its
        // network part is a library of its own that the app would otherwise load at each start.
        // What follows may end the request and its client (and so delete the reply): it runs
        // after the turn that emitted "finished", never from inside the signal.
        co_await qCoro(reply, &QNetworkReply::finished);
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    QObject::disconnect(cancelConn);
    deadlineTimer->stop();
    drain();

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;
    const QNetworkReply::NetworkError error = reply->error();
    const QString url = request.url;
    throwIfStopped(reply, request, *watch, *cancelledByUs || (token && token->isCancelled()), cap, deadline);

    // A success status whose body broke off (the connection closed before the announced length)
    // is a transport failure, classified below. A body that arrived whole is a success even when
    // the network layer reports an error after it: a redirected POST sometimes ends with a whole
    // answer and "Unknown error", the connection it was redirected from having closed meanwhile.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    const bool arrivedWhole = announced.isValid() && reply->rawHeader("Content-Encoding").isEmpty()
                              && watch->received == announced.toLongLong();
    const bool bodyBrokeOff = status >= 200 && status <= 299 && error != QNetworkReply::NoError && !arrivedWhole;
    if (statusAttr.isValid() && !bodyBrokeOff) {
        QList<QByteArray> pieces = std::exchange(watch->body, {});
        QByteArray body = co_await joinedBody(std::move(pieces));
        HttpReply result{status, std::move(body)};
        if (status < 200 || status > 299) {
            const QString description = refusedReplyText(status);
            throw HttpClientFailure::of(HttpFailureKind::badResponse, description, result, url, reply->errorString());
        }
        co_return result;
    }

    throwTransportFailure(reply, url);
}

} // namespace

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

namespace {

// A call from the application's thread without progress reports or a cancel token (every read
// of the back-end's records) runs on a thread of its own: the reply object, the network layer's
// buffers of its body and the body's pieces are made, grown and freed there, and the asking thread
// gets the reply whole. On the UI thread those buffers were made from small blocks that thread had
// freed for others (a worker's records and results), so growing or freeing them worked in that
// worker's heap; while a large list was let go there, it first merged the hundreds of thousands of
// blocks freed meanwhile, for 40 to 180 ms. A call with progress reports or a token stays on its
// own thread, where they follow the transfer as it goes.

// The transfer thread and an object of it, while it runs.
struct TransferThread {
    QMutex mutex;
    bool started = false;
    QThread *thread = nullptr;
    QObject *context = nullptr;
};

TransferThread &transferThread()
{
    static TransferThread transfers;
    return transfers;
}

// Runs first in the application's destruction, while the application is still whole: the
// transfer thread's manager goes with the thread, before the application stops taking events.
void stopTransferThread()
{
    TransferThread &transfers = transferThread();
    QThread *thread = nullptr;
    {
        const QMutexLocker lock(&transfers.mutex);
        thread = std::exchange(transfers.thread, nullptr);
        transfers.context = nullptr;
    }
    if (!thread)
        return;
    thread->quit();
    thread->wait();
    delete thread;
}

// An object of the transfer thread, which starts on first use; none without an application or
// once the application has begun to go.
QObject *transferContext()
{
    TransferThread &transfers = transferThread();
    const QMutexLocker lock(&transfers.mutex);
    if (!transfers.started && QCoreApplication::instance()) {
        transfers.started = true;
        transfers.thread = new QThread;
        transfers.thread->setObjectName(QStringLiteral("Network transfers"));
        auto *context = new QObject;
        context->moveToThread(transfers.thread);
        QObject::connect(
            transfers.thread, &QThread::finished, context, [context] { delete context; }, Qt::DirectConnection);
        transfers.thread->start();
        transfers.context = context;
        qAddPostRoutine(stopTransferThread);
    }
    return transfers.context;
}

// On the transfer thread the network layer would read a fast sender's bytes on into the reply's
// buffer while that thread has not yet taken the earlier ones, past the reply's cap before the
// cap is checked. Bounded from the start, the rest waits in the socket, and the sender with it,
// until the reply's bytes are taken.
constexpr qint64 kTransferReadBound = 1024 * 1024;

void boundReading(QNetworkReply *reply)
{
    TransferThread &transfers = transferThread();
    const QMutexLocker lock(&transfers.mutex);
    if (transfers.thread && QThread::currentThread() == transfers.thread)
        reply->setReadBufferSize(kTransferReadBound);
}

using Transfer = std::function<QCoro::Task<HttpReply>(const HttpRequest &)>;

// A transfer's outcome, written on the transfer thread and read on the application's thread once
// that thread resumes the coroutine waiting for it.
struct Handoff {
    std::optional<HttpReply> reply;
    std::exception_ptr failure;
    std::coroutine_handle<> waiting;
};

QCoro::Task<void> fulfil(std::shared_ptr<Handoff> handoff, Transfer transfer, HttpRequest request)
{
    try {
        HttpReply reply = co_await transfer(request);
        handoff->reply = std::move(reply);
    } catch (...) {
        handoff->failure = std::current_exception();
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [handoff] { handoff->waiting.resume(); }, Qt::QueuedConnection);
}

// Runs a transfer on the transfer thread; the waiting coroutine resumes once, on the
// application's thread from its event loop, with the reply or the failure.
class TransferAwait final {
public:
    TransferAwait(QObject *context, Transfer transfer, HttpRequest request)
        : m_context(context), m_transfer(std::move(transfer)), m_request(std::move(request)),
          m_handoff(std::make_shared<Handoff>())
    {
    }

    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        m_handoff->waiting = waiting;
        QMetaObject::invokeMethod(
            m_context,
            [handoff = m_handoff, transfer = std::move(m_transfer), request = std::move(m_request)]() mutable {
                launchDetached(fulfil(std::move(handoff), std::move(transfer), std::move(request)),
                               QStringLiteral("network"), QStringLiteral("a transfer"));
            },
            Qt::QueuedConnection);
    }
    HttpReply await_resume()
    {
        if (m_handoff->failure)
            std::rethrow_exception(m_handoff->failure);
        return std::move(*m_handoff->reply);
    }

private:
    QObject *m_context;
    Transfer m_transfer;
    HttpRequest m_request;
    std::shared_ptr<Handoff> m_handoff;
};

// The request's form posted; its parts go with the reply.
ReplyPtr postForm(QNetworkAccessManager &manager, const HttpRequest &request)
{
    QHttpMultiPart *multi = makeMultipart(request.form);
    ReplyPtr reply(manager.post(makeRequest(request), multi));
    multi->setParent(reply.get());
    return reply;
}

// A started transfer's reply, its body read into memory.
QCoro::Task<HttpReply> readIntoMemory(ReplyPtr reply, const HttpRequest &request)
{
    boundReading(reply.get());
    HttpBodySink inMemory;
    HttpReply result = co_await awaitReply(reply.get(), request, std::move(inMemory));
    co_return result;
}

// Runs `transfer` of `request` on the transfer thread when asked from the application's thread
// without progress reports or a cancel token, and hands its reply, or its failure, back to this
// thread; on this thread otherwise.
QCoro::Task<HttpReply> transferred(HttpRequest request, Transfer transfer)
{
    const QCoreApplication *app = QCoreApplication::instance();
    const bool plain = app && QThread::currentThread() == app->thread() && !request.onSendProgress
                       && !request.onReceiveProgress && !request.cancelToken;
    QObject *const context = plain ? transferContext() : nullptr;
    if (!context) {
        HttpReply here = co_await transfer(request);
        co_return here;
    }
    HttpReply reply = co_await TransferAwait(context, std::move(transfer), std::move(request));
    co_return reply;
}

} // namespace

QNetworkAccessManager &NetworkHttpTransport::manager()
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
    // Any other thread's (the transfer thread's) goes with that thread; the transfer thread ends
    // first in the application's destruction.
    static QThreadStorage<QNetworkAccessManager *> managers;
    if (!managers.hasLocalData())
        managers.setLocalData(new QNetworkAccessManager);
    return *managers.localData();
}

QCoro::Task<HttpReply> NetworkHttpTransport::post(HttpRequest request)
{
    const Transfer posting = [](const HttpRequest &req) { return readIntoMemory(postForm(manager(), req), req); };
    HttpReply result = co_await transferred(std::move(request), posting);
    co_return result;
}

QCoro::Task<HttpReply> NetworkHttpTransport::get(HttpRequest request)
{
    const Transfer getting = [](const HttpRequest &req) {
        return readIntoMemory(ReplyPtr(manager().get(makeRequest(req))), req);
    };
    HttpReply result = co_await transferred(std::move(request), getting);
    co_return result;
}

QCoro::Task<HttpReply> NetworkHttpTransport::download(HttpRequest request, QString filePath)
{
    auto file = std::make_shared<QSaveFile>(filePath);
    if (!file->open(QIODevice::WriteOnly))
        throw HttpClientFailure::of(HttpFailureKind::unknown, QStringLiteral("Cannot write the file %1").arg(filePath),
                                    std::nullopt, request.url, file->errorString());

    ReplyPtr reply =
        request.form.isEmpty() ? ReplyPtr(manager().get(makeRequest(request))) : postForm(manager(), request);
    QNetworkReply *raw = reply.get();
    auto written = std::make_shared<qint64>(0);
    // A named sink: g++ 12 mishandles a lambda temporary in a co_await expression.
    HttpBodySink toFile = [file, written](const QByteArray &chunk) { *written += file->write(chunk); };
    HttpReply result = co_await awaitReply(raw, request, std::move(toFile));
    // A file is whole only with the announced length: a transfer the network layer ends without
    // an error although the connection closed early (or that it restarted after a part had been
    // written) is a broken transfer, and its file is not kept.
    const QVariant announced = raw->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && raw->rawHeader("Content-Encoding").isEmpty() && announced.toLongLong() != *written) {
        file->cancelWriting();
        throw HttpClientFailure::of(
            HttpFailureKind::connectionError,
            QStringLiteral("The connection errored: %1 of %2 bytes arrived").arg(*written).arg(announced.toLongLong()),
            std::nullopt, request.url, QStringLiteral("incomplete body"));
    }
    if (!file->commit())
        throw HttpClientFailure::of(HttpFailureKind::unknown, QStringLiteral("Cannot write the file %1").arg(filePath),
                                    std::nullopt, request.url, file->errorString());
    co_return result;
}

std::unique_ptr<PictureDiskCache> NetworkHttpTransport::pictureCache(const QString &directory)
{
    return std::make_unique<NetworkPictureDiskCache>(directory);
}
