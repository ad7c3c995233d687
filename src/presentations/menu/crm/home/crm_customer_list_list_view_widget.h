#pragma once

#include "presentations/menu/crm/home/crm_customer_rows_page.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

// One customer list, a configuration of the list page: pages of 200 by skip and limit
// (CrmCustomerListSource), the first right after it is shown, the next near the end; rows removed
// since the last page lower the next skip. A failed page keeps the rows with a "Retry" row after
// them, or shows "Something went wrong" with "Retry" when there are none. Above the rows the
// status sub-tabs (folding away while scrolling down) and the sortable header; below them the
// totals line. The customers in view are row widgets, so selection, the hover button and menus
// work on real widgets.
class CrmCustomerListInnerList final : public CrmCustomerRowsPage {
    Q_OBJECT
public:
    static constexpr int firstWaitMs = CrmCustomerListSource::firstWaitMs;
    static constexpr int debounceMs = CrmCustomerListSource::debounceMs;

    explicit CrmCustomerListInnerList(const CrmCustomerListInputs &inputs, QWidget *parent = nullptr);
    // The list over pages from `fetching` (see CrmCustomerListSource::Fetching).
    CrmCustomerListInnerList(const CrmCustomerListInputs &inputs, CrmCustomerListSource::Fetching fetching,
                             QWidget *parent);
    ~CrmCustomerListInnerList() override;

    [[nodiscard]] const CrmCustomerListInputs &inputs() const { return m_inputs; }
    // Where the next page starts.
    [[nodiscard]] int skip() const { return m_skip; }
    [[nodiscard]] int removedCount() const { return m_removedCount; }
    // The last page failed (the first: the failure panel; a later one: the Retry row).
    [[nodiscard]] bool hasError() const;
    [[nodiscard]] QWidget *subTabBar() const { return m_subTabBar; }
    [[nodiscard]] QLabel *totalsLabel(int i) const { return m_totals.value(i); }
    // The failure or empty-list panel shown now, or none while rows or placeholders show.
    [[nodiscard]] QWidget *emptyPanel() const { return resultPanel(); }
    [[nodiscard]] QWidget *emptyRetryButton() const { return retryButton(); }

    void onLeadRemoved(const CrmLeadRemoteModel &lead);

protected:
    void afterPageShown(const ListPageRequest &request) override;

private:
    void buildSubTabBar();
    void buildHeader() override;
    void buildTiles() override;
    void updateTotals();
    [[nodiscard]] int rowOf(const CrmLeadRemoteModel &lead) const;

    CrmCustomerListInputs m_inputs;
    int m_skip = 0;
    int m_removedCount = 0;
    QJsonObject m_counts;
    QWidget *m_subTabBar = nullptr;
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
