/*
 * Follows one stored analysis and turns each change of it into a run of restart(), load() and
 * showState(). restart() takes a new generation number and launches load(), which waits in read(),
 * checks that the tab still exists and the number is still the latest, and only then stores the
 * records or shows a failure. Derived classes supply the record storage and the list through the
 * virtual methods, and showState() is where a body is replaced.
 */
#include "customer_panel_list_tab.h"

#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "functions/analysis/customer_analysis_records.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/shared/order/customer_analysis_panel_widget.h"
#include "widgets/shared/order/customer_panel_list_parts.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QCoroTimer>
#include <QVBoxLayout>

// No body is built here. restart() reaches clearRecords() and other pure virtual methods, so it
// must not run before the derived class is constructed.
CustomerPanelListTab::CustomerPanelListTab(Analysis analysis, ReportNames names, QWidget *parent)
    : QWidget(parent), m_analysis(analysis), m_names(std::move(names))
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    if (analysis == Analysis::orders) {
        OrdersAnalysisController &orders = OrdersAnalysisController::instance();
        Reactive::watch<std::optional<OrdersAnalysisController::CustomerAnalysis>>(
            this, [&orders] { return orders.customerOrdersAnalysis(); }, [this](const auto &) { restart(); }, false);
    } else {
        QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
        Reactive::watch<std::optional<QuotesAnalysisController::CustomerAnalysis>>(
            this, [&quotes] { return quotes.customerQuotesAnalysis(); }, [this](const auto &) { restart(); }, false);
    }
}

bool CustomerPanelListTab::hasResult() const
{
    return m_analysis == Analysis::orders ? OrdersAnalysisController::instance().customerOrdersAnalysis().has_value()
                                          : QuotesAnalysisController::instance().customerQuotesAnalysis().has_value();
}

void CustomerPanelListTab::retry()
{
    if (m_analysis == Analysis::orders)
        OrdersAnalysisController::instance().refreshCustomerOrdersAnalysis();
    else
        QuotesAnalysisController::instance().refreshCustomerQuotesAnalysis();
}

QCoro::Task<std::optional<CustomerPanelListTab::Keep>> CustomerPanelListTab::read()
{
    // The keeper runs only while the tab and its load are current.
    if (m_analysis == Analysis::orders) {
        // The local copy lives in the coroutine's frame, so the wait does not depend on the
        // controller still holding this analysis.
        const std::optional<OrdersAnalysisController::CustomerAnalysis> stored =
            OrdersAnalysisController::instance().customerOrdersAnalysis();
        if (!stored)
            co_return std::nullopt;
        const CustomerOrdersDetailAnalysisModel reply = co_await stored->wait();
        // After the wait `this` is only captured, not used, as the tab may be gone by then.
        co_return Keep([this, orders = CustomerAnalysisRecords::orders(reply)] { return keepOrders(orders); });
    }
    const std::optional<QuotesAnalysisController::CustomerAnalysis> stored =
        QuotesAnalysisController::instance().customerQuotesAnalysis();
    if (!stored)
        co_return std::nullopt;
    const CustomerQuotesDetailAnalysisModel reply = co_await stored->wait();
    co_return Keep([this, quotes = CustomerAnalysisRecords::quotes(reply)] { return keepQuotes(quotes); });
}

void CustomerPanelListTab::restart()
{
    // Raised even when there is nothing to load, which makes a running load stale: if load 1 is
    // waiting and this makes 2, isCurrent(1) is false when it resumes.
    const quint64 generation = ++m_generation;
    clearRecords();
    m_failure.clear();
    if (!hasResult()) {
        showState(State::none);
        return;
    }
    // Shown before the launch, since a QCoro task starts at once and may reach its own showState()
    // before the launch returns.
    showState(State::loading);
    launchDetached(load(generation), m_names.owner, m_names.purpose);
}

QCoro::Task<void> CustomerPanelListTab::load(quint64 generation)
{
    QPointer<CustomerPanelListTab> self(this);
    std::optional<Keep> keep;
    std::exception_ptr failure;
    try {
        keep = co_await read();
        if (!keep)
            co_return;
    } catch (...) {
        // Kept for later rather than handled here, so that a failure also passes the check below
        // for a deleted tab or a newer start.
        failure = std::current_exception();
    }
    if (!self || !isCurrent(generation))
        co_return;
    // A keeper is missing here only when read() threw; without an analysis the coroutine has
    // already ended.
    if (!keep) {
        const QString title = m_analysis == Analysis::orders ? Tr::constantFailedToFetchTheOrderDetails()
                                                             : Tr::constantFailedToFetchTheQuoteDetails();
        m_failure = CustomerAnalysisPanelWidget::failureMessage(title, failure);
        showState(State::failed);
        co_return;
    }
    if ((*keep)() == 0) {
        showState(State::empty);
        co_return;
    }
    co_await present(generation);
}

QCoro::Task<bool> CustomerPanelListTab::settled(quint64 generation, std::chrono::milliseconds settle)
{
    QPointer<CustomerPanelListTab> self(this);
    co_await QCoro::sleepFor(settle);
    // self is tested first because isCurrent() reads a member.
    co_return self &&isCurrent(generation);
}

void CustomerPanelListTab::showState(State state)
{
    m_state = state;
    if (m_body) {
        VDLayoutItems::hideThenDeleteLater(m_body);
    }
    m_retry = nullptr;
    // Called before fillBody(), so that pointers a derived class sets for the new body are not
    // cleared.
    dropBody();
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    switch (state) {
    case State::none: break;
    case State::failed: {
        QPointer<CustomerPanelListTab> self(this);
        VDPrimaryTextButton *retry = CustomerPanelListParts::addFailure(column, body, m_failure, [self] {
            if (self)
                self->retry();
        });
        if (const QString name = retryName(); !name.isEmpty())
            retry->setObjectName(name);
        m_retry = retry;
        break;
    }
    case State::empty: {
        column->addStretch(1);
        NoResultFoundWidget::Options options;
        options.message = Tr::noResultFoundNoDataAvailable();
        column->addWidget(new NoResultFoundWidget(options, body));
        column->addStretch(1);
        break;
    }
    case State::loading:
    case State::list: fillBody(state, column, body); break;
    }
    m_column->addWidget(body);
    body->show();
    // Until here body() does not return the new widget, so fillBody() has to work with its
    // parameter, while bodyShown() can use body().
    m_body = body;
    bodyShown(state);
}
