/*
 * Downloads one address to disk in two ways: fetch writes to the exact target path, while
 * fetchInto fills a part file and gives it its final name after the transfer has ended. Neither
 * maps failures; download adds that by running fetch inside guardRemote, and it also turns byte
 * counts into a fraction for its caller.
 */
#include "file_downloader_repository.h"

#include "core/app_exception.h"
#include "functions/file_operations.h"
#include "l10n/fixed_texts.h"
#include "platform/http_client.h"
#include "remote_failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

#include <utility>

namespace {

void makeParentFolder(const QString &targetPath)
{
    // For "/a/b/c.txt" this is "/a/b"; mkpath also succeeds when the folder already exists, so
    // repeated downloads pass.
    const QString folder = QFileInfo(targetPath).absolutePath();
    if (!QDir().mkpath(folder))
        throw AppUnknownException(FixedTexts::somethingWentWrong(), 404,
                                  QStringLiteral("Cannot create the folder %1").arg(folder));
}

} // namespace

double FileDownloaderRepository::progressFraction(qint64 received, qint64 total)
{
    // Keeps an unknown total out of the division: -1 or 0 gives 1.0, while 50 of 200 bytes gives
    // 0.25.
    if (total <= 0)
        return 1.0;
    return static_cast<double>(received) / static_cast<double>(total);
}

QCoro::Task<void> FileDownloaderRepository::fetch(QString url, QString targetPath, FetchOptions options)
{
    makeParentFolder(targetPath);
    HttpClient client;
    HttpRequest request(std::move(url));
    request.headers.append(options.headers);
    request.cancelToken = options.cancelToken;
    request.onReceiveProgress = std::move(options.onReceiveProgress);
    HttpReply reply = co_await client.download(std::move(request), std::move(targetPath));
    Q_UNUSED(reply);
}

QCoro::Task<QString> FileDownloaderRepository::fetchInto(QString url, QString folder, QString fileName,
                                                         FetchOptions options)
{
    const QString part = FileOperations::createPartFile(folder);
    HttpRequest request(std::move(url));
    request.headers.append(options.headers);
    request.cancelToken = options.cancelToken;
    request.onReceiveProgress = std::move(options.onReceiveProgress);
    // The error is kept until the try block is left, so the client is already destroyed when the
    // part file is removed; the same exception then goes on to the caller.
    std::exception_ptr failure;
    try {
        HttpClient client;
        HttpReply reply = co_await client.download(std::move(request), part);
        Q_UNUSED(reply);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        QFile::remove(part);
        std::rethrow_exception(failure);
    }
    co_return FileOperations::commitPartFile(part, fileName);
}

QCoro::Task<void> FileDownloaderRepository::download(ProgressFraction onProgress, QString targetPath, QString url) const
{
    FetchOptions options;
    // Calling an empty std::function throws, so the byte handler is set only when there is a
    // callback to forward to.
    if (onProgress) {
        options.onReceiveProgress = [onProgress](qint64 done, qint64 total) {
            onProgress(FileDownloaderRepository::progressFraction(done, total));
        };
    }
    auto body = [&]() -> QCoro::Task<void> { return fetch(url, targetPath, options); };
    co_await guardRemote<void>(RemoteFailureVariant::files, body);
}
