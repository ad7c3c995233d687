#pragma once

#include <QString>

#include <QCoroTask>

#include <QByteArray>
#include <QList>
#include <QPair>

#include <functional>

class HttpCancelToken;

// Plain download of one file from a web address to a local path.
class FileDownloaderRepository final {
public:
    using ProgressFraction = std::function<void(double fraction)>;

    // What a transfer may add to its address and target.
    struct FetchOptions {
        QList<QPair<QByteArray, QByteArray>> headers;
        HttpCancelToken *cancelToken = nullptr;
        std::function<void(qint64 received, qint64 total)> onReceiveProgress;
    };

    // Fetches `url` with a GET and writes the body to `targetPath` (a file of the app's own, not a
    // save under a server-given name), creating missing folders and replacing a file of that name; a failed download
    // leaves no partial file. `onProgress` (may be empty) gets received / total, or 1 while the server announces no
    // total. Failures: AppHttpException with the client's message ("Something went wrong" without one) and 404, a
    // socket failure as AppNoInternetConnectionException; a folder that cannot be made is an
    // AppUnknownException.
    QCoro::Task<void> download(ProgressFraction onProgress, QString targetPath, QString url) const;

    // The transfer alone, without a failure block: the client's failures pass unchanged, for a
    // caller that maps them with a block of its own. Creates the target's folder first (an
    // AppUnknownException when it cannot be made).
    static QCoro::Task<void> fetch(QString url, QString targetPath, FetchOptions options);

    // As fetch(), into `folder` through the one save helper: the body goes to a hidden part file
    // of the folder and takes `fileName` (made safe, or the next free name) once it is whole;
    // never replacing a file, never following a link, nothing left behind on failure. Gives the
    // saved file's path.
    static QCoro::Task<QString> fetchInto(QString url, QString folder, QString fileName, FetchOptions options);

    // received / total, or 1 when the total is unknown (-1 or 0).
    [[nodiscard]] static double progressFraction(qint64 received, qint64 total);
};
