#pragma once

#include "widgets/shared/list_page/typed_list_page.h"

class OrderMatrixOrderTileDelegate;
class OrderMatrixOrdersListModel;

// The Orders tab: the list page over the order matrix controller's orders (the result that fits
// the filters and the chip), "No orders found" when none is left, the rows painted by the order
// tile delegate and shown again when presentation mode changes; the row under the pointer gets
// the actions button (administrators and order-matrix editors, outside presentation mode); a
// click opens the customer's orders analysis, in presentation mode the company's analysis.
class OrderMatrixOrdersPage final : public TypedListPage<OrderMatrixOrdersListModel, OrderMatrixOrderTileDelegate> {
    Q_OBJECT
public:
    explicit OrderMatrixOrdersPage(QWidget *parent = nullptr);

    void openRow(int row) override;

protected:
    [[nodiscard]] bool menuAllowed() const override;
    void setMenuFor(int row) override;
    void updateLayoutFlags() override;
    [[nodiscard]] QRectF actionsCell(const QRectF &row) const override;
    void searchApplied(const std::optional<QString> &query) override;
};
