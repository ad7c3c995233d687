#pragma once

#include <QWidget>

// The placeholder of a quote tile while the customer's quotes load: the tile's parts as
// shimmering bars (the header row, the sender and the two managers, the lines table and the
// totals).
class CustomerQuoteTileLoaderWidget final : public QWidget {
    Q_OBJECT
public:
    explicit CustomerQuoteTileLoaderWidget(QWidget *parent = nullptr);
};
