/*
 * Fills the placeholder with one rounded shimmer box, fixing the height that GalleryStyle works
 * out from the size and the tab while leaving the width to the layout around it.
 */
#include "gallery_image_tile_loader.h"

#include "presentations/gallery/gallery_style.h"
#include "widgets/base/vd_shimmer_box.h"

#include <QVBoxLayout>

GalleryImageTileLoader::GalleryImageTileLoader(double size, GalleryTabType tabType, QWidget *parent)
    : QWidget(parent), m_size(GalleryStyle::loaderSize(size, tabType))
{
    setObjectName(QStringLiteral("GalleryImageTileLoader"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new VDShimmerBox(GalleryStyle::defaults().cornerRadius, this));
    setMinimumHeight(m_size.height());
    setMaximumHeight(m_size.height());
}
