#pragma once

#include "data/models/general/gallery_tab_type.h"

#include <QWidget>

// The gallery's shimmering placeholder box, shaped by the tab: wide and low for presentations,
// tall for messaging images, else as high as the size.
class GalleryImageTileLoader final : public QWidget {
    Q_OBJECT
public:
    GalleryImageTileLoader(double size, GalleryTabType tabType, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};
