#pragma once

#include "controllers/gallery/gallery_downloads.h"
#include "data/models/local/gallery/gallery_image_local_model_v2.h"

#include <QCoroTask>
#include <QList>

#include <exception>
#include <functional>
#include <optional>

// The image actions the tile, the carousel and the selection bar share. They act on the image
// by its id, through the gallery controller, never through the widget that started them: a
// carousel outlives the tile that opened it once a like rebuilds the tab.
namespace GalleryImageActions {

// Whether the image is a favourite as the gallery's lists hold it (the copy's own mark when no
// list holds it).
[[nodiscard]] bool isFavourite(const GalleryImageLocalModelV2 &image);
// Likes or unlikes the image as the lists hold it and stores the mark; gives the new mark at
// once. A failed store puts the mark back, says "Something went wrong" and hands `restored` the
// earlier mark.
bool toggleFavourite(const GalleryImageLocalModelV2 &image, std::function<void(std::optional<bool>)> restored = {});
// "Previous Downloading in progress" while the gallery downloads, else downloads the entries
// and says "Download Complete" with Open, or the failure.
void download(QList<GalleryDownloadEntry> entries);
// A failed download: an AppException's message; anything else is reported with `library`
// first and says "Something went wrong".
void announceFailure(std::exception_ptr error, const QString &library);
// Fetches the image's picture again; false when that failed. A picture that is gone shows its
// placeholder again, so only an unexpected failure is reported, under `library`.
QCoro::Task<bool> reloadPicture(GalleryImageLocalModelV2 image, QString library);
// Opens the image's presentation: the copy this gallery wrote to Downloads, else its address.
void openPresentation(const GalleryImageLocalModelV2 &image);

// Puts file references to the saved files on the clipboard (with the suggested names as
// text) and says "Image Copied"; "Failed to Copy" when no image has a saved file.
void copyFiles(const QList<GalleryImageLocalModelV2> &images, bool bySelection);
// Hands the saved files to the share sheet; a failure says "Failed to Share Image(s)".
void shareFiles(const QList<GalleryImageLocalModelV2> &images);
// The name a copied file suggests: the part code, the series or category in capitals, else
// "Product Image".
[[nodiscard]] QString copyNameOf(const GalleryImageLocalModelV2 &image);
// The selection bar's name: the last segment of the image's address (of its saved file
// without one), else "VTX Gallery Image".
[[nodiscard]] QString selectionCopyNameOf(const GalleryImageLocalModelV2 &image);

} // namespace GalleryImageActions
