#pragma once

#include "data/repositories/remote/bg_file_downloader/bg_download_params_entity.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

// Downloads one file in a background worker: a thread with its own event loop and HTTP client
// that gets its input copied in and answers only by messages (progress, one outcome). The
// transfer goes through the app's one downloader, which leaves no partial file behind.
class BgFileDownloaderRepository final {
public:
    using ProgressCallback = std::function<void(double fraction)>;
    using Worker = std::function<void(BgDownloadParamsEntity params)>;

    // The worker that downloads; another one may stand in (tests).
    explicit BgFileDownloaderRepository(Worker worker = &BgFileDownloaderRepository::runWorker);

    // Downloads `url` to `targetPath`. `onProgress` gets received / total on the caller's thread
    // whenever the server announced a total, and nothing otherwise. Completes with the written
    // file's digest once it is on disk; fails with the worker's failure (AppHttpException,
    // AppNoInternetConnectionException, ...), or an AppUnknownException when the worker ended
    // without a word.
    QCoro::Task<BgDownloadOutcome> download(ProgressCallback onProgress, QString targetPath, QString url) const;

    // The worker's body: downloads, computes the SHA-256 and sends progress and one outcome.
    // Stops early when its thread is asked to.
    static void runWorker(BgDownloadParamsEntity params);

    // The SHA-256 and size of a file on disk, or none when it cannot be read. Blocks: call it
    // from a worker.
    [[nodiscard]] static std::optional<BgDownloadOutcome> fileDigest(const QString &path);

private:
    Worker m_worker;
};
