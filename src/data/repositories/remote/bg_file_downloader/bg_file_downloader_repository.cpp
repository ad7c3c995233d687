/*
 * Runs one download on a worker thread and reports it through a port. download() starts the worker
 * and awaits the port; on the new thread runWorker() spins an event loop while a coroutine fetches
 * the file, hashes it from disk and sends the outcome. The two threads share no data of their own:
 * the parameters are copied in and results return as queued messages.
 */
#include "bg_file_downloader_repository.h"

#include "data/repositories/remote/bg_file_downloader/bg_download_receive_port.h"
#include "data/repositories/remote/file_downloader_repository.h"
#include "data/repositories/remote/remote_failure.h"
#include "platform/http_client.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

// The longest a stop request normally goes unnoticed while the worker's event loop is turning.
constexpr std::chrono::milliseconds kInterruptionPoll{100};

QCoro::Task<void> downloadInWorker(BgDownloadParamsEntity params)
{
    const BgDownloadSendPort port = params.sendPort;
    try {
        // A request to stop the thread cancels the transfer.
        HttpCancelToken token;
        // Fires through the loop that runWorker() executes; a blocking step such as the digest is
        // not interrupted by it.
        QTimer interruption;
        interruption.setInterval(kInterruptionPoll);
        QObject::connect(&interruption, &QTimer::timeout, &token, [&token] {
            if (QThread::currentThread()->isInterruptionRequested())
                token.cancel();
        });
        interruption.start();
        FileDownloaderRepository::FetchOptions options;
        options.cancelToken = &token;
        // With 512 of 2048 bytes received this sends 0.25. An unknown or zero total sends nothing,
        // which also avoids dividing by zero.
        options.onReceiveProgress = [port](qint64 received, qint64 total) {
            if (total > 0)
                port.sendProgress(static_cast<double>(received) / static_cast<double>(total));
        };
        auto body = [&]() -> QCoro::Task<void> {
            return FileDownloaderRepository::fetch(params.url, params.savePath, options);
        };
        co_await guardRemote<void>(RemoteFailureVariant::files, body);
        const std::optional<BgDownloadOutcome> digest = BgFileDownloaderRepository::fileDigest(params.savePath);
        if (!digest) {
            QFile::remove(params.savePath);
            throw std::runtime_error("The downloaded file cannot be read");
        }
        port.sendSuccess(*digest);
    } catch (...) {
        // Catches everything, since an exception must not leave the worker's coroutine: the
        // failure crosses threads as a pointer and result() rethrows it.
        port.sendFailure(std::current_exception());
    }
}

QCoro::Task<void> runThenQuit(BgDownloadParamsEntity params, QEventLoop &loop, bool &done)
{
    co_await downloadInWorker(std::move(params));
    done = true;
    loop.quit();
}

} // namespace

BgFileDownloaderRepository::BgFileDownloaderRepository(Worker worker) : m_worker(std::move(worker)) {}

void BgFileDownloaderRepository::runWorker(BgDownloadParamsEntity params)
{
    QEventLoop loop;
    bool done = false;
    // The coroutine starts at once and may finish before the loop runs. A quit() sent then has no
    // effect, so exec() would never return; `done` covers that case. Both locals outlive the
    // coroutine because this function blocks until it ends.
    auto runner = runThenQuit(std::move(params), loop, done);
    if (!done)
        loop.exec();
}

std::optional<BgDownloadOutcome> BgFileDownloaderRepository::fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads the device piece by piece, so a large file is not held in memory whole.
    if (!hash.addData(&file))
        return std::nullopt;
    return BgDownloadOutcome{QString::fromLatin1(hash.result().toHex()), file.size()};
}

QCoro::Task<BgDownloadOutcome> BgFileDownloaderRepository::download(ProgressCallback onProgress, QString targetPath,
                                                                    QString url) const
{
    // Lives in this coroutine's frame until the outcome is copied out; its destructor then joins
    // the worker thread.
    auto port = std::make_unique<BgDownloadReceivePort>(std::move(onProgress));
    BgDownloadParamsEntity params{std::move(url), std::move(targetPath), {}};
    port->start(m_worker, std::move(params));
    BgDownloadOutcome outcome = co_await port->result();
    co_return outcome;
}
