#pragma once

#include "data/models/local/gallery/gallery_image_local_model_v2.h"

#include <QList>

// The image actions the tile, the carousel and the selection bar share.
namespace GalleryImageActions {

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
