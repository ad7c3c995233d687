/*
 * Lays image tiles out in columns of even length by tracking a running height for each column and
 * adding the next tile to the shortest.
 */
#include "gallery_tile_columns.h"

#include "presentations/gallery/gallery_image_tile.h"
#include "presentations/gallery/gallery_style.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

QWidget *galleryTileColumns(const QList<GalleryImageLocalModelV2> &images, GalleryTabType tab, int columns, int limit,
                            QWidget *parent)
{
    const GalleryStyle &style = GalleryStyle::defaults();
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("galleryTileColumns"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(style.gridPadding, 0, style.gridPadding, style.gridPadding);
    row->setSpacing(style.gridGap);
    QList<QVBoxLayout *> stacks;
    QList<int> heights;
    // At least one column is made even for a count of 0, so the search for the shortest column has
    // an element to find.
    for (int i = 0; i < qMax(1, columns); ++i) {
        auto *stack = new QVBoxLayout;
        stack->setSpacing(style.gridGap);
        stack->setContentsMargins(0, 0, 0, 0);
        row->addLayout(stack);
        stacks << stack;
        heights << 0;
    }
    row->addStretch(1);
    // A limit of 0 or less means no limit: of 10 images, 6 gives 6 and 0 gives 10.
    const int count = limit > 0 ? qMin(limit, int(images.size())) : int(images.size());
    for (int i = 0; i < count; ++i) {
        const int height = BuildGalleryImageTile::heightFor(images.at(i), tab, style.imageTileSize);
        // A skipped image still counts towards the limit, and later tiles keep their index in the
        // full list.
        if (height <= 0)
            continue;
        // On a tie the first column wins. After a 240 high tile the heights are 260, 0, 0, so the
        // next tile goes to the second column.
        const int shortest = int(std::min_element(heights.cbegin(), heights.cend()) - heights.cbegin());
        auto *tile = new BuildGalleryImageTile(style.imageTileSize, i, tab, images, images.at(i), true, box);
        tile->setFixedSize(style.imageTileSize, height);
        stacks[shortest]->addWidget(tile);
        heights[shortest] += height + style.gridGap;
    }
    for (QVBoxLayout *stack : std::as_const(stacks))
        stack->addStretch(1);
    return box;
}
