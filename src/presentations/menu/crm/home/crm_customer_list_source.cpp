#include "crm_customer_list_source.h"

#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/event_loop_turn.h"
#include "core/failure_report.h"
#include "data/models/remote/params/crm_params_models.h"
#include "presentations/menu/crm/crm_signed_in.h"

#include <QCoroTimer>

#include <algorithm>
#include <chrono>

CrmCustomerListSource::CrmCustomerListSource(CrmCustomerListInputs inputs)
    : CrmCustomerListSource(std::move(inputs), Fetching())
{
}

CrmCustomerListSource::CrmCustomerListSource(CrmCustomerListInputs inputs, Fetching fetching)
    : m_inputs(std::move(inputs)), m_fetching(std::move(fetching))
{
}

void CrmCustomerListSource::watchRebuild(CoalescedChangeWatch &watch)
{
    watch.watch(m_rebuilds);
}

std::function<bool(const CrmLeadRef &)> CrmCustomerListSource::searchTest(const QString &query) const
{
    Q_UNUSED(query)
    return {};
}

QCoro::Task<CrmCustomerListSource::Load> CrmCustomerListSource::load(ListPageRequest request)
{
    // The list may go while the page is on its way.
    const std::shared_ptr<CrmCustomerListSource> self = shared_from_this();
    const int ticket = ++m_ticket;
    const std::chrono::milliseconds firstWait = m_fetching.firstWait;
    const std::chrono::milliseconds debounce = m_fetching.debounce;
    if (firstWait.count() > 0 || debounce.count() > 0) {
        co_await QCoro::sleepFor(firstWait);
        co_await QCoro::sleepFor(debounce);
    } else {
        // No waits: the page is asked for in the next turn, ahead of the list's first paint, so
        // that no placeholder row is painted for a page that is at hand.
        co_await EventLoopTurn();
    }
    // A newer load took this one's place.
    if (ticket != self->m_ticket)
        co_return Load{};
    AuthController &auth = AuthController::instance();
    if (!m_fetching.fetch && !auth.isLoggedIn())
        co_return Load{};
    CrmCustomerListApiParamsModel params;
    params.identity = CrmSignedIn::identity();
    if (request.offset == 0) {
        m_serverSkip = 0;
        m_rowsAfterPage = 0;
    }
    // The server pages by 200 whatever a page held; rows taken out of the list since the last
    // page (a release) lower the next skip by as many. A retry after a failure asks the same.
    if (m_fetching.adjust)
        params.skip = request.offset > 0 ? m_serverSkip : 0;
    else
        params.skip = request.offset > 0 ? std::max(0, m_serverSkip - int(m_rowsAfterPage - request.offset)) : 0;
    params.limit = request.limit;
    if (m_inputs.searchText)
        params.search = m_inputs.searchText->trimmed();
    if (m_inputs.tabValue == QLatin1String("Reminder") && m_inputs.reminderRange
        && !m_inputs.reminderRange->value.isEmpty())
        params.reminderStatus = m_inputs.reminderRange->value;
    params.sort = m_inputs.sort;
    params.customerStatus = m_inputs.tabValue;
    if (m_inputs.subTab.isLabel) {
        params.labelStatus = {m_inputs.subTab.value};
    } else {
        params.subCustomerStatus = {m_inputs.subTab.value};
        params.labelStatus = m_inputs.labelStatuses;
    }
    params.filter.releaseLockAlert = m_inputs.filters.showReleasingCustomers;

    CrmCustomerListResult result;
    std::exception_ptr error;
    try {
        if (m_fetching.fetch)
            result = co_await m_fetching.fetch(params);
        else
            result = co_await CRMController::instance().getCustomerList(params);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        // Every failed page goes to the global handler, a refusal too; the list shows it in place.
        reportUnexpectedError(error, QStringLiteral("CRM"), QStringLiteral("customer list page"));
        std::rethrow_exception(error);
    }
    m_serverSkip = params.skip + params.limit;
    if (m_fetching.adjust)
        m_fetching.adjust(params, result);
    m_rowsAfterPage = request.offset + result.leads.size();
    m_total = result.total;
    m_counts = result.counts;
    Load load;
    QList<CrmLeadRef> leads;
    leads.reserve(result.leads.size());
    for (CrmLeadRemoteModel &lead : result.leads)
        leads.append(std::make_shared<CrmLeadRemoteModel>(std::move(lead)));
    // More follow while the list holds fewer than the reply's total.
    load.more = !leads.isEmpty() && request.offset + leads.size() < qint64(result.total);
    load.rows = std::move(leads);
    co_return load;
}
