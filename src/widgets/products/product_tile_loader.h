#pragma once

#include <QWidget>

// The loading placeholders of the catalog pages, shaped like what they stand for, their blocks
// sweeping between two tones of the muted colour.

// A product grid tile: image block, a pill and a circle, two text bars.
class ShimmerProductGridTileLoader final : public QWidget {
    Q_OBJECT
public:
    explicit ShimmerProductGridTileLoader(QWidget *parent = nullptr);
    static constexpr int loaderHeight = 160;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A list row: image block, title bar and subtitle bar.
class ShimmerProductsCardListTileLoader final : public QWidget {
    Q_OBJECT
public:
    explicit ShimmerProductsCardListTileLoader(QWidget *parent = nullptr);
    static constexpr int loaderHeight = 164;
};

// A category card: image block and two caption bars.
class ShimmerProductsCardGridTileLoader final : public QWidget {
    Q_OBJECT
public:
    explicit ShimmerProductsCardGridTileLoader(QWidget *parent = nullptr);
    static constexpr int loaderHeight = 260;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A documents grid tile: the tile's frame with an image block, a pill and two bars beside it,
// and three pills under them for the document buttons.
class ShimmerProductDocumentsGridTileLoader final : public QWidget {
    Q_OBJECT
public:
    explicit ShimmerProductDocumentsGridTileLoader(int width = 560, QWidget *parent = nullptr);
    static constexpr int loaderHeight = 240;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A documents list row on a very faint tint: image block, title and subtitle bars, and three
// pills at its end, wide from a window width of 1200 on and narrow below.
class ShimmerProductDocumentsCardListTileLoader final : public QWidget {
    Q_OBJECT
public:
    explicit ShimmerProductDocumentsCardListTileLoader(QWidget *parent = nullptr);
    static constexpr int loaderHeight = 144;

protected:
    void paintEvent(QPaintEvent *event) override;
};
