/*
 * Collects gallery pictures and presentations as download entries, saves them, and remembers what
 * was saved. Entries pair an optional local copy with a web address: download() copies the local
 * files itself and gives the rest to the shared download queue. Both routes record their results
 * in process-wide tables, which presentationTarget() later consults to open a saved file instead
 * of the web address. These tables and the running flag last only as long as the process.
 */
#include "gallery_downloads.h"

#include "controllers/catalog/downloader_controller.h"
#include "core/app_exception.h"
#include "core/web_address.h"
#include "functions/file_operations.h"
#include "l10n/text_accessors.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSet>

namespace {

// Makes differently written paths to one file compare equal by making them absolute and removing
// "." and ".." parts. Symbolic links are not resolved.
QString galleryCanonical(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool &galleryDownloadRunning()
{
    static bool running = false;
    return running;
}

QSet<QString> &galleryWrittenFiles()
{
    static QSet<QString> written;
    return written;
}

// The file each web address was last saved to by the gallery.
QHash<QString, QString> &gallerySavedByAddress()
{
    static QHash<QString, QString> saved;
    return saved;
}

void galleryNoteWritten(const QString &remote, const QString &path)
{
    galleryWrittenFiles().insert(galleryCanonical(path));
    gallerySavedByAddress().insert(remote, path);
}

// Backslashes are turned into slashes first, so both path styles work. A path that ends in a
// separator gives an empty name.
QString galleryLastSegment(const QString &path)
{
    QString normalised = path;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return normalised.section(QLatin1Char('/'), -1).trimmed();
}

} // namespace

namespace GalleryDownloads {

DownloaderController &downloader()
{
    return DownloaderController::instance(QStringLiteral("Gallery Downloader"));
}

bool isBusy()
{
    // The queue reports only its own transfers, so the separate flag is needed to cover the time
    // spent copying local files.
    return downloader().isDownloading() || galleryDownloadRunning();
}

QString folderName(const QDateTime &moment)
{
    return QStringLiteral("Gallery_Images_") + moment.toString(QStringLiteral("dd_MM_yyyy_HH_mm_ss"));
}

std::optional<QString> presentationPath(const GalleryImageLocalModelV2 &image)
{
    for (const auto &file : image.fileListDet) {
        if (!file.fileExt.value_or(QString()).toLower().contains(QLatin1String("ppt")))
            continue;
        const QString path = file.filePath.value_or(QString()).trimmed();
        // The first presentation file decides: if its path is blank, later files are not tried.
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }
    return std::nullopt;
}

QList<GalleryDownloadEntry> tileEntries(const GalleryImageLocalModelV2 &image)
{
    QList<GalleryDownloadEntry> entries;
    // The picture's entry is added even when its address is blank, unlike in selectionEntries(),
    // which skips such pictures.
    entries.append({image.savedImageUrl, WebAddress::of(image.imgUrl.value_or(QString()).trimmed())});
    if (image.imgType.value_or(QString()).contains(QLatin1String("ppt")))
        if (const std::optional<QString> path = presentationPath(image))
            entries.append({std::nullopt, WebAddress::of(*path)});
    return entries;
}

QList<GalleryDownloadEntry> selectionEntries(const QList<GalleryImageLocalModelV2> &images)
{
    QList<GalleryDownloadEntry> entries;
    for (const GalleryImageLocalModelV2 &image : images) {
        // In a selection a presentation contributes only its file, not its preview picture, and
        // nothing at all when it has no path.
        if (image.imgType.value_or(QString()).contains(QLatin1String("ppt"))) {
            if (const std::optional<QString> path = presentationPath(image))
                entries.append({std::nullopt, WebAddress::of(*path)});
            continue;
        }
        const QString url = image.imgUrl.value_or(QString()).trimmed();
        if (!url.isEmpty())
            entries.append({image.savedImageUrl, WebAddress::of(url)});
    }
    return entries;
}

QCoro::Task<QStringList> download(QList<GalleryDownloadEntry> entries, std::optional<QString> folder,
                                  std::optional<QString> packFolder)
{
    // The flag is set without being tested, so isBusy() has to be asked beforehand. The guard
    // clears it on every way out, including exceptions and the end of the wait for the queue.
    galleryDownloadRunning() = true;
    const auto done = qScopeGuard([] { galleryDownloadRunning() = false; });
    const std::optional<QString> downloads = DownloaderController::getFileDownloadsDirectory();
    if (!downloads || downloads->isEmpty()) {
        qDebug().noquote() << Tr::constantUnableToFindTheDownloadsFolder();
        throw AppHttpException(Tr::constantDownloadFailed(), 404, Tr::constantUnableToFindTheDownloadsFolder());
    }
    const QString target = folder ? QDir(*downloads).filePath(*folder) : *downloads;
    QStringList saved;
    QStringList queued;
    for (const GalleryDownloadEntry &entry : std::as_const(entries)) {
        const QString local = entry.local.value_or(QString());
        // A recorded local copy that no longer exists on disk is fetched from the web instead.
        if (local.isEmpty() || !QFileInfo(local).isFile()) {
            queued.append(entry.remote);
            continue;
        }
        QFile source(local);
        if (!source.open(QIODevice::ReadOnly))
            throw AppUnknownException(Tr::messageBannerSomethingWentWrong(), 500, QStringLiteral("copy"));
        // Through the one save helper: a hidden part file that takes the picture's name (or the
        // next free one) once whole, never replacing a file or following a link.
        const QString part = FileOperations::createPartFile(target);
        {
            // The inner scope closes the file before commitPartFile() gives it its final name.
            QFile out(part);
            const QByteArray bytes = source.readAll();
            // The flush is part of the check because buffered data may fail to reach the disk only
            // then. On failure the file is closed before removal, since Windows does not delete
            // open files.
            if (!out.open(QIODevice::WriteOnly | QIODevice::Append) || out.write(bytes) != bytes.size()
                || !out.flush()) {
                out.close();
                QFile::remove(part);
                throw AppUnknownException(Tr::messageBannerSomethingWentWrong(), 500, QStringLiteral("copy"));
            }
        }
        // The name the queue would give it ("101 (1).png" beside a "101.png"), or the next free one.
        const QString preferred = DownloaderController::uniqueFilePath(
            target, DownloaderController::safeFileName(galleryLastSegment(local)), saved);
        const QString path = FileOperations::commitPartFile(part, QFileInfo(preferred).fileName());
        galleryNoteWritten(entry.remote, path);
        // The growing list is passed to uniqueFilePath() for the next entry, so it has to include
        // each finished copy.
        saved.append(path);
    }
    if (!queued.isEmpty()) {
        DownloaderController &queue = downloader();
        // A refusal ends the call with an exception, but the local copies made above stay on disk
        // and in the tables.
        if (!queue.addFilesForDownload(queued))
            throw AppUnknownException(Tr::messageBannerPreviousDownloadingInprogress(), 409, QString());
        const QStringList fetched = co_await queue.startDownload(packFolder);
        // Results are matched to addresses by position, and the double bound guards against lists
        // of different length.
        for (int i = 0; i < fetched.size() && i < queued.size(); ++i)
            galleryNoteWritten(queued.at(i), fetched.at(i));
        // Fetched files follow the copied ones, so the result need not be in the order of the
        // entries.
        saved.append(fetched);
    }
    co_return saved;
}

std::optional<QString> presentationTarget(const GalleryImageLocalModelV2 &image)
{
    const std::optional<QString> path = presentationPath(image);
    if (!path)
        return std::nullopt;
    const QString web = WebAddress::of(*path);
    const std::optional<QString> downloads = DownloaderController::getFileDownloadsDirectory();
    if (!downloads || downloads->isEmpty())
        return web;
    if (galleryLastSegment(*path).isEmpty())
        return std::nullopt;
    const QString local = gallerySavedByAddress().value(web);
    // The saved file is used only if it still exists and is in the gallery's own record of written
    // files; otherwise the web address is returned.
    if (!local.isEmpty() && QFileInfo(local).isFile() && wroteFile(local))
        return local;
    return web;
}

bool wroteFile(const QString &path)
{
    return galleryWrittenFiles().contains(galleryCanonical(path));
}

} // namespace GalleryDownloads
