#pragma once

#include "presentations/menu/crm/home/crm_customer_list_tile_widget.h"

#include <QListView>

#include <functional>

class VDPrimaryTextButton;

// The list view of a CRM customer list page: the customers in view are row widgets
// (CrmCustomerListTileWidget) handed to other leads as the list scrolls; under the rows
// placeholder rows while a page is awaited, or a "Retry" button after a failed page.
class CrmCustomerRowsView final : public QListView {
    Q_OBJECT
public:
    enum class Trailer { none, loading, retry };

    explicit CrmCustomerRowsView(std::function<void()> onRetry, QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    // What follows the customers: nothing, a page being loaded, or Retry after a failed one.
    [[nodiscard]] Trailer trailer() const;
    // The row widgets shown, in list order (visible rows only).
    [[nodiscard]] QList<CrmCustomerListTileWidget *> visibleTiles() const;
    [[nodiscard]] VDPrimaryTextButton *retryButton() const { return m_retry; }

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeRetry();

    VDPrimaryTextButton *m_retry = nullptr;
};
