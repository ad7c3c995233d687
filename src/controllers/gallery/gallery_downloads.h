#pragma once

#include "data/models/local/gallery/gallery_image_local_model_v2.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DownloaderController;

// One file of a gallery image to download: the saved copy in the data folder, when there is
// one, and the file's address on the maker's web server.
struct GalleryDownloadEntry final {
    std::optional<QString> local;
    QString remote;
    bool operator==(const GalleryDownloadEntry &) const = default;
};

// The gallery's downloads into the Downloads folder, shared by the tiles, the carousel and the
// selection bar: saved copies are copied, the rest fetched by the "Gallery Downloader" queue.
// Nothing replaces a file already there: a taken name gets the next free one.
namespace GalleryDownloads {

[[nodiscard]] DownloaderController &downloader();
// The queue runs, or a download of the gallery is between its press and its end.
[[nodiscard]] bool isBusy();

// "Gallery_Images_" and the moment as dd_MM_yyyy_HH_mm_ss (24-hour clock).
[[nodiscard]] QString folderName(const QDateTime &moment);

// The first presentation file entry of an image (its extension contains "ppt") with a path.
[[nodiscard]] std::optional<QString> presentationPath(const GalleryImageLocalModelV2 &image);
// A tile's entries: the image itself, then its presentation file for a presentation.
[[nodiscard]] QList<GalleryDownloadEntry> tileEntries(const GalleryImageLocalModelV2 &image);
// The selection bar's entries: a presentation's file alone, any other image itself.
[[nodiscard]] QList<GalleryDownloadEntry> selectionEntries(const QList<GalleryImageLocalModelV2> &images);

// Copies the saved files into `folder` (the Downloads folder itself when none) and fetches the
// others into the Downloads folder's `packFolder` (or the folder itself); gives every written
// path. Fails with "Download Failed" without a Downloads folder, with the queue's failures, and
// with "Something went wrong" when a copy cannot be written.
QCoro::Task<QStringList> download(QList<GalleryDownloadEntry> entries, std::optional<QString> folder,
                                  std::optional<QString> packFolder);

// Where "Open PPT" goes: the presentation in the Downloads folder when this gallery wrote it
// there, else its web address. None without a presentation file.
[[nodiscard]] std::optional<QString> presentationTarget(const GalleryImageLocalModelV2 &image);
// Whether the gallery wrote this file in this run of the program.
[[nodiscard]] bool wroteFile(const QString &path);

} // namespace GalleryDownloads
