#pragma once

#include "data/models/remote/my_order_matrix/my_order_matrix_order_remote_model.h"

#include <QScrollArea>

class MyOrderMatrixDetailsTableWidget;

// The "Order Details" tab of the order details overlay, one scrolling column: the header table
// (customer or partner, account manager, country with its flag, currency), the products, the
// extras and total, the billing address and remarks.
class MyOrderMatrixOrderDetailsOrderDataWidget final : public QScrollArea {
    Q_OBJECT
public:
    explicit MyOrderMatrixOrderDetailsOrderDataWidget(const MyOrderMatrixOrderRemoteModel &order,
                                                      QWidget *parent = nullptr);

    [[nodiscard]] MyOrderMatrixDetailsTableWidget *headerTable() const { return m_header; }
    [[nodiscard]] MyOrderMatrixDetailsTableWidget *productsTable() const { return m_products; }
    [[nodiscard]] MyOrderMatrixDetailsTableWidget *totalsTable() const { return m_totals; }

    // "VAT", with " (5%)" when the text reads as a number other than 0.
    [[nodiscard]] static QString vatCaption(const QString &vat);

private:
    MyOrderMatrixDetailsTableWidget *m_header = nullptr;
    MyOrderMatrixDetailsTableWidget *m_products = nullptr;
    MyOrderMatrixDetailsTableWidget *m_totals = nullptr;
};
