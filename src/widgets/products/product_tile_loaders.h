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
