#pragma once

#include "controllers/list_page/list_page_source.h"
#include "data/models/entities/crm/crm_filters_entity.h"
#include "data/models/entities/crm/crm_tab_entities.h"
#include "data/models/remote/crm/crm_lead_remote_model.h"

#include <QJsonObject>
#include <QProperty>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

struct CrmCustomerListApiParamsModel;
struct CrmCustomerListResult;

// What one customer list reads: a change of any of it makes a new inner list.
struct CrmCustomerListInputs final {
    QString tabValue;
    CRMSubTabLabelEntity subTab;
    std::optional<CRMReminderTabActionEntity> reminderRange;
    std::optional<QString> searchText;
    std::optional<QString> sort; // "customer_name_desc"; none when unsorted
    CRMFiltersEntity filters;
    // Labels whose customers are listed beside a status sub-tab (a label's customers list).
    QStringList labelStatuses;
    bool operator==(const CrmCustomerListInputs &) const = default;
};

// A customer of a list, shared by the list's rows and what the list page keeps: a lead changed
// in its row shows changed wherever the list reads it.
using CrmLeadRef = std::shared_ptr<CrmLeadRemoteModel>;

// The leads of one customer list for the list page, in pages by skip and limit: a load waits
// 50 ms, then 75 ms in which a newer load replaces it, and asks the CRM for the page of the
// list's tab, sub-tab or label, reminder range, search, sort and filter. The back-end searches,
// so the page is handed no search of its own. Retry (rebuild) loads the list again.
class CrmCustomerListSource final : public ListPageSource<CrmLeadRef>,
                                    public std::enable_shared_from_this<CrmCustomerListSource> {
public:
    static constexpr int firstWaitMs = 50;
    static constexpr int debounceMs = 75;

    // Where the pages come from and how long a load waits first; by default the CRM's list
    // call for the signed-in user, after the waits above.
    struct Fetching {
        std::function<QCoro::Task<CrmCustomerListResult>(CrmCustomerListApiParamsModel)> fetch;
        std::chrono::milliseconds firstWait{firstWaitMs};
        std::chrono::milliseconds debounce{debounceMs};
        // Takes each reply, with its request, before its rows are listed: a list that drops or
        // adds rows of its own (a label's customers) sets it, and its next page then starts
        // where the server's last page ended rather than after the rows listed.
        std::function<void(const CrmCustomerListApiParamsModel &, CrmCustomerListResult &)> adjust;
    };

    explicit CrmCustomerListSource(CrmCustomerListInputs inputs);
    CrmCustomerListSource(CrmCustomerListInputs inputs, Fetching fetching);

    [[nodiscard]] QCoro::Task<Load> load(ListPageRequest request) override;
    void watchRebuild(CoalescedChangeWatch &watch) override;
    void rebuild() override { m_rebuilds = m_rebuilds.value() + 1; }
    [[nodiscard]] QBindable<std::optional<QString>> bindableSearchText() override { return &m_searchText; }
    [[nodiscard]] std::function<bool(const CrmLeadRef &)> searchTest(const QString &query) const override;

    // The list's size and the per-status counts of the last reply.
    [[nodiscard]] double total() const { return m_total; }
    [[nodiscard]] const QJsonObject &counts() const { return m_counts; }

private:
    CrmCustomerListInputs m_inputs;
    Fetching m_fetching;
    QProperty<int> m_rebuilds{0};
    QProperty<std::optional<QString>> m_searchText;
    int m_ticket = 0;
    // The skip the next page sends, and how many rows the list held after the last page.
    int m_serverSkip = 0;
    qint64 m_rowsAfterPage = 0;
    double m_total = 0;
    QJsonObject m_counts;
};
