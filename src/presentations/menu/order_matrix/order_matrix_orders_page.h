#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_details_remote_model.h"
#include "functions/quote_order_matrix/date_bucket_engine.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>
#include <variant>

class NoResultFoundWidget;
class OrderMatrixOrderTileDelegate;
class OrderMatrixOrdersListModel;
class QListView;
class QStackedLayout;
class VDDropdownWidget;
class VDTertiaryTextButton;

// The Orders tab: picks the order controller's result that fits the filters and the chip
// (starting it when none), shows placeholder rows while it is pending, the failure with Retry,
// "No orders found", or the orders searched by the page's search text (400 ms after the text
// changes, at once when it is cleared). One list view paints every row through a delegate; the
// header of the section under the top edge stays pinned; the row under the pointer gets the
// actions button (administrators and order-matrix editors, outside presentation mode); a click
// opens the customer's orders analysis, in presentation mode the company's analysis.
class OrderMatrixOrdersPage final : public QWidget {
    Q_OBJECT
public:
    using Shown = std::variant<OrderMatrixOrderList, DateGrouped<OrderMatrixOrderDetailsRef>>;

    explicit OrderMatrixOrdersPage(QWidget *parent = nullptr);

    void rebuild();
    [[nodiscard]] QListView *listView() const { return m_list; }
    [[nodiscard]] OrderMatrixOrdersListModel *model() const { return m_model; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isShowingFailure() const;
    // How many results were shown (rows, the empty view or the failure) since the page was made.
    [[nodiscard]] int shownResults() const { return m_shownResults; }
    [[nodiscard]] VDDropdownWidget *actionsMenu() const { return m_actions; }
    [[nodiscard]] int actionsRow() const { return m_actionsRow; }
    void showActionsFor(int row);
    // The row's menu opened where the pointer is (a right-click).
    bool openMenuAt(int row);
    void openCustomerOf(int row);
    [[nodiscard]] QWidget *retryButton() const { return m_retry; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> load(quint64 generation);
    QCoro::Task<void> search(quint64 generation);
    void showEmpty(const std::optional<QString> &searchText);
    void updateLayoutFlags();
    void updatePinnedHeader();
    void placeActionsButton();
    [[nodiscard]] bool menuAllowed() const;

    QStackedLayout *m_stack = nullptr;
    QListView *m_list = nullptr;
    OrderMatrixOrdersListModel *m_model = nullptr;
    OrderMatrixOrderTileDelegate *m_delegate = nullptr;
    QWidget *m_failure = nullptr;
    QWidget *m_retry = nullptr;
    NoResultFoundWidget *m_empty = nullptr;
    QWidget *m_emptyHolder = nullptr;
    QWidget *m_pinned = nullptr;
    VDDropdownWidget *m_actions = nullptr;
    VDTertiaryTextButton *m_actionsButton = nullptr;
    std::optional<Shown> m_result;
    quint64 m_generation = 0;
    quint64 m_searchGeneration = 0;
    bool m_loading = false;
    int m_actionsRow = -1;
    bool m_pinnedByButton = false;
    int m_shownResults = 0;
};
