#pragma once

#include "widgets/shared/list_page/typed_list_page.h"

#include <exception>

class MyOrderMatrixOrderTileDelegate;
class MyOrderMatrixOrdersListModel;

// The body of My Order Matrix: the list page over the partner's orders of the chosen status tab,
// grouped by the chosen time view (one group shows as a plain list without a head), searched by
// the section's search text; "No orders found" when none is left. A click on an order opens its
// details over the window. The rows carry no menu.
class MyOrderMatrixOrdersPage final
    : public TypedListPage<MyOrderMatrixOrdersListModel, MyOrderMatrixOrderTileDelegate> {
    Q_OBJECT
public:
    explicit MyOrderMatrixOrdersPage(QWidget *parent = nullptr);

    // The failed list's text after `error`: the title, then the connection tip only for a lost
    // connection, else the refusal's own words or "Something went wrong".
    [[nodiscard]] static QString failureText(const std::exception_ptr &error);

    void openRow(int row) override;

protected:
    [[nodiscard]] bool menuAllowed() const override { return false; }
    void setMenuFor(int) override {}
    void updateLayoutFlags() override;
    [[nodiscard]] QRectF actionsCell(const QRectF &row) const override;
    void searchApplied(const std::optional<QString> &query) override;
};
