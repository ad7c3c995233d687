#pragma once

#include <QWidget>

// The placeholder of an order tile while the customer's orders load: the tile's parts as
// shimmering bars.
class CustomerOrderTileLoaderWidget final : public QWidget {
    Q_OBJECT
public:
    explicit CustomerOrderTileLoaderWidget(QWidget *parent = nullptr);
};
