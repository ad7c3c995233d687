#pragma once

#include <QWidget>

// The placeholder of the order details overlay while the order loads: shimmering pills for the
// title and the tabs over blank bordered tables in the shape of the header, products, totals and
// address tables.
class MyOrderMatrixOrderDetailsLoaderWidget final : public QWidget {
    Q_OBJECT
public:
    explicit MyOrderMatrixOrderDetailsLoaderWidget(QWidget *parent = nullptr);
};
