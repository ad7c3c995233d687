#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_details_remote_model.h"
#include "functions/quote_order_matrix/date_bucket_engine.h"
#include "presentations/menu/quote_matrix/quote_order_matrix_list_page.h"

#include <QCoroTask>

#include <optional>
#include <variant>

class OrderMatrixOrderTileDelegate;
class OrderMatrixOrdersListModel;

// The Orders tab: picks the order controller's result that fits the filters and the chip
// (starting it when none), shows placeholder rows while it is pending, the failure with Retry,
// "No orders found", or the orders searched by the page's search text (400 ms after the text
// changes, at once when it is cleared). One list view paints every row through a delegate; the
// header of the section under the top edge stays pinned; the row under the pointer gets the
// actions button (administrators and order-matrix editors, outside presentation mode); a click
// opens the customer's orders analysis, in presentation mode the company's analysis.
class OrderMatrixOrdersPage final : public QuoteOrderMatrixListPage {
    Q_OBJECT
public:
    using Shown = std::variant<OrderMatrixOrderList, DateGrouped<OrderMatrixOrderDetailsRef>>;

    explicit OrderMatrixOrdersPage(QWidget *parent = nullptr);

    void rebuild();
    [[nodiscard]] OrderMatrixOrdersListModel *model() const { return m_model; }
    // How many results were shown (rows, the empty view or the failure) since the page was made.
    [[nodiscard]] int shownResults() const { return m_shownResults; }
    void openCustomerOf(int row) override;

protected:
    [[nodiscard]] bool menuAllowed() const override;
    void setMenuFor(int row) override;
    void updateLayoutFlags() override;
    [[nodiscard]] QRectF actionsCell(const QRectF &row) const override;

private:
    QCoro::Task<void> load(quint64 generation);
    QCoro::Task<void> search(quint64 generation);

    OrderMatrixOrdersListModel *m_model = nullptr;
    OrderMatrixOrderTileDelegate *m_delegate = nullptr;
    std::optional<Shown> m_result;
    quint64 m_generation = 0;
    quint64 m_searchGeneration = 0;
    int m_shownResults = 0;
};
