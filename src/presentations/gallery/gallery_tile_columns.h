#pragma once

#include "data/models/general/gallery_tab_type.h"
#include "data/models/local/gallery/gallery_image_local_model_v2.h"

#include <QList>

class QWidget;

// Image tiles in `columns` columns of the gallery's tile width, each tile going to the column
// that ends highest (the first `limit` images; all when none). Tiles of hidden non-favourites
// take no room.
[[nodiscard]] QWidget *galleryTileColumns(const QList<GalleryImageLocalModelV2> &images, GalleryTabType tab,
                                          int columns, int limit, QWidget *parent);
