#pragma once

#include "presentations/menu/crm/home/crm_customer_list_columns.h"
#include "presentations/menu/crm/home/crm_customer_list_source.h"
#include "presentations/menu/crm/home/crm_customer_list_tile_widget.h"
#include "widgets/shared/list_page/list_page.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class CrmCustomerRowsDelegate;
class CrmCustomerRowsView;
class QLabel;
class QVBoxLayout;
template<typename Ref>
class ListPageRowsModel;

// One customer list, a configuration of the list page: pages of 200 by skip and limit
// (CrmCustomerListSource), the first right after it is shown, the next near the end; rows removed
// since the last page lower the next skip. A failed page keeps the rows with a "Retry" row after
// them, or shows "Something went wrong" with "Retry" when there are none. Above the rows the
// status sub-tabs (folding away while scrolling down) and the sortable header; below them the
// totals line. The customers in view are row widgets, so selection, the hover button and menus
// work on real widgets.
class CrmCustomerListInnerList final : public ListPage {
    Q_OBJECT
public:
    static constexpr int pageSize = 200;
    static constexpr int firstWaitMs = CrmCustomerListSource::firstWaitMs;
    static constexpr int debounceMs = CrmCustomerListSource::debounceMs;

    explicit CrmCustomerListInnerList(const CrmCustomerListInputs &inputs, QWidget *parent = nullptr);
    // The list over pages from `fetching` (see CrmCustomerListSource::Fetching).
    CrmCustomerListInnerList(const CrmCustomerListInputs &inputs, CrmCustomerListSource::Fetching fetching,
                             QWidget *parent);
    ~CrmCustomerListInnerList() override;

    [[nodiscard]] const CrmCustomerListInputs &inputs() const { return m_inputs; }
    // The leads loaded and still listed, in order.
    [[nodiscard]] QList<CrmLeadRemoteModel> leads() const;
    // Where the next page starts.
    [[nodiscard]] int skip() const { return m_skip; }
    [[nodiscard]] int removedCount() const { return m_removedCount; }
    [[nodiscard]] std::optional<double> total() const { return m_total; }
    // The last page failed (the first: the failure panel; a later one: the Retry row).
    [[nodiscard]] bool hasError() const;
    [[nodiscard]] const CrmCustomerListColumns &columns() const { return m_columns; }
    [[nodiscard]] CrmCustomerRowsView *rows() const;
    [[nodiscard]] QWidget *subTabBar() const { return m_subTabBar; }
    [[nodiscard]] QWidget *header() const { return m_header; }
    [[nodiscard]] QLabel *totalsLabel(int i) const { return m_totals.value(i); }
    // The failure or empty-list panel shown now, or none while rows or placeholders show.
    [[nodiscard]] QWidget *emptyPanel() const { return resultPanel(); }
    [[nodiscard]] QWidget *emptyRetryButton() const { return retryButton(); }

    void onLeadRemoved(const CrmLeadRemoteModel &lead);
    void openRow(int row) override;

signals:
    void pageLoaded();
    void pageFailed();

protected:
    [[nodiscard]] bool menuAllowed() const override { return false; }
    void setMenuFor(int) override {}
    void updateLayoutFlags() override;
    [[nodiscard]] QRectF actionsCell(const QRectF &row) const override { return row; }
    void afterPageShown(const ListPageRequest &request) override;
    void afterPageFailed(const ListPageRequest &request) override;

private:
    CrmCustomerListInnerList(const CrmCustomerListInputs &inputs, std::shared_ptr<CrmCustomerListSource> source,
                             ListPageRowsModel<CrmLeadRef> *model, CrmCustomerRowsDelegate *delegate, QWidget *parent);
    void buildSubTabBar();
    void buildHeader();
    void buildTiles();
    void updateTotals();
    [[nodiscard]] int rowOf(const CrmLeadRemoteModel &lead) const;

    CrmCustomerListInputs m_inputs;
    std::shared_ptr<CrmCustomerListSource> m_source;
    ListPageRowsModel<CrmLeadRef> *m_model;
    CrmCustomerRowsDelegate *m_delegate;
    CrmCustomerListColumns m_columns;
    int m_skip = 0;
    int m_removedCount = 0;
    std::optional<double> m_total;
    QJsonObject m_counts;
    QWidget *m_subTabBar = nullptr;
    QWidget *m_header = nullptr;
    QList<QLabel *> m_totals;
};

// The list of one CRM main tab: reads the refresh toggle, the sub-tab, the reminder range, the
// search text, the sort and the filters, and makes a new inner list for every change of them
// while it is shown; a hidden tab's list is made when the tab is first shown, and again on being
// shown after a change.
class CrmCustomerListListViewWidget final : public QWidget {
    Q_OBJECT
public:
    explicit CrmCustomerListListViewWidget(QString tabValue, QWidget *parent = nullptr);
    [[nodiscard]] CrmCustomerListInnerList *inner() const { return m_inner; }
    [[nodiscard]] const QString &tabValue() const { return m_tabValue; }
    // The inputs as they stand now.
    [[nodiscard]] CrmCustomerListInputs readInputs() const;
    // Makes a new inner list.
    void rebuild();

signals:
    void rebuilt();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_tabValue;
    bool m_stale = false;
    QPointer<CrmCustomerListInnerList> m_inner;
    QVBoxLayout *m_box = nullptr;
};
