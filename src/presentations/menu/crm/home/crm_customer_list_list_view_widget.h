#pragma once

#include "data/models/entities/crm/crm_filters_entity.h"
#include "data/models/entities/crm/crm_tab_entities.h"
#include "data/models/remote/crm/crm_lead_remote_model.h"
#include "presentations/menu/crm/home/crm_customer_list_columns.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>

#include <optional>

class CrmCustomerRowsView;
class QLabel;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class VDPrimaryTextButton;

// What one customer list reads: a change of any of it makes a new inner list.
struct CrmCustomerListInputs final {
    QString tabValue;
    CRMSubTabLabelEntity subTab;
    std::optional<CRMReminderTabActionEntity> reminderRange;
    std::optional<QString> searchText;
    std::optional<QString> sort; // "customer_name_desc"; none when unsorted
    CRMFiltersEntity filters;
    bool operator==(const CrmCustomerListInputs &) const = default;
};

// One customer list with its paging state: pages of 200 by skip and limit, the first right after
// it is shown, the next within 150 px of the end; a load waits 50 ms, then 75 ms in which a newer
// load replaces it. Rows removed since the last page lower the next skip. A failed page keeps the
// rows with a "Retry" row after them, or shows "Something went wrong" with "Retry" when there
// are none. Above the rows the status sub-tabs (folding away while scrolling down) and the
// sortable header; below them the totals line.
class CrmCustomerListInnerList final : public QWidget {
    Q_OBJECT
public:
    static constexpr int pageSize = 200;
    static constexpr int firstWaitMs = 50;
    static constexpr int debounceMs = 75;

    CrmCustomerListInnerList(CrmCustomerListInputs inputs, QWidget *parent = nullptr);
    ~CrmCustomerListInnerList() override;

    [[nodiscard]] const CrmCustomerListInputs &inputs() const { return m_inputs; }
    [[nodiscard]] const QList<CrmLeadRemoteModel> &leads() const { return m_leads; }
    [[nodiscard]] int skip() const { return m_skip; }
    [[nodiscard]] int removedCount() const { return m_removedCount; }
    [[nodiscard]] std::optional<double> total() const { return m_total; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool hasError() const { return m_hasError; }
    [[nodiscard]] const CrmCustomerListColumns &columns() const { return m_columns; }
    [[nodiscard]] CrmCustomerRowsView *rows() const { return m_rows; }
    [[nodiscard]] QWidget *subTabBar() const { return m_subTabBar; }
    [[nodiscard]] QWidget *header() const { return m_header; }
    [[nodiscard]] QLabel *totalsLabel(int i) const { return m_totals.value(i); }
    // The empty-list panel shown now, or none while rows or placeholders show.
    [[nodiscard]] QWidget *emptyPanel() const;
    [[nodiscard]] VDPrimaryTextButton *emptyRetryButton() const { return m_emptyRetry; }

    void loadLeads();
    void onLeadRemoved(const CrmLeadRemoteModel &lead);
    // What a scroll to `offset` of `maximum` does (the paging and the sub-tab bar).
    void onScrolled(int offset, int maximum);

signals:
    void pageLoaded();
    void pageFailed();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> loadPage(bool afterFailure);
    void buildSubTabBar();
    void buildHeader();
    void showState();
    void resetAndLoad();
    void setSubTabBarShown(bool shown);

    CrmCustomerListInputs m_inputs;
    CrmCustomerListColumns m_columns;
    QList<CrmLeadRemoteModel> m_leads;
    int m_skip = 0;
    int m_removedCount = 0;
    std::optional<double> m_total;
    bool m_isLoading = true;
    bool m_hasError = false;
    bool m_isAdmin = false;
    std::optional<int> m_lastScrollOffset;
    QJsonObject m_counts;
    int m_request = 0;
    QTimer *m_wait = nullptr;
    QTimer *m_debounce = nullptr;
    bool m_pendingAfterFailure = false;
    QWidget *m_subTabBar = nullptr;
    bool m_subTabShown = true;
    QWidget *m_header = nullptr;
    CrmCustomerRowsView *m_rows = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_errorPanel = nullptr;
    QWidget *m_emptyPanel = nullptr;
    VDPrimaryTextButton *m_emptyRetry = nullptr;
    QList<QLabel *> m_totals;
};

// The list of one CRM main tab: reads the refresh toggle, the sub-tab, the reminder range, the
// search text, the sort and the filters, and makes a new inner list for every change of them.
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

private:
    QString m_tabValue;
    QPointer<CrmCustomerListInnerList> m_inner;
    QVBoxLayout *m_box = nullptr;
};
