#pragma once

#include <QWidget>

class QVBoxLayout;
class VDShimmerBox;

// The placeholder of an order tile while the customer's orders load: the tile's parts as
// shimmering bars.
class CustomerOrderTileLoaderWidget final : public QWidget {
    Q_OBJECT
public:
    explicit CustomerOrderTileLoaderWidget(QWidget *parent = nullptr);

    // The parts the panels' tile placeholders are made of: a pill-shaped bar (a long one gives
    // way in a narrow panel), and a caption bar over a value bar.
    [[nodiscard]] static VDShimmerBox *bar(int width, int height, QWidget *parent);
    [[nodiscard]] static QVBoxLayout *pair(int valueWidth, QWidget *parent);
};
