#pragma once

#include <QString>

#include <QCoroTask>

#include <functional>

// Plain download of one file from a web address to a local path.
class FileDownloaderRepository final {
public:
    using ProgressFraction = std::function<void(double fraction)>;

    // Fetches `url` with a GET and writes the body to `targetPath`, creating missing folders and
    // replacing a file of that name; a failed download leaves no partial file. `onProgress` (may be
    // empty) gets received / total, or 1 while the server announces no total. Failures:
    // AppHttpException with the client's message ("Something went wrong" without one) and 404, a
    // socket failure as AppNoInternetConnectionException; a folder that cannot be made is an
    // AppUnknownException.
    QCoro::Task<void> download(ProgressFraction onProgress, QString targetPath, QString url) const;

    // received / total, or 1 when the total is unknown (-1 or 0).
    [[nodiscard]] static double progressFraction(qint64 received, qint64 total);
};
