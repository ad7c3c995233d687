/*
 * Turns the analysis subjects held by the quotes and orders controllers into panels sliding over a
 * page's window. Opening a panel means writing a subject to a controller; the watches set up in
 * the constructor see it and show the panel. Closing runs the other way: the panel slides out and
 * is deleted, and a later turn of the event loop clears its subject. One slot per panel holds the
 * widget, its slide-out and the flags that settle what happens when a subject returns in
 * mid-slide.
 */
#include "customer_analysis_panels_host.h"

#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/root_controller.h"
#include "core/controller_registry.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "widgets/shared/order/customer_analysis_panels.h"

#include <QApplication>
#include <QShortcut>
#include <QTimer>

// The watched value is whether a subject is set, not which one; a change from one customer to
// another is followed by the panel itself. Kinds missing from the panels mask get no watch, so
// their subjects open nothing here.
CustomerAnalysisPanelsHost::CustomerAnalysisPanelsHost(QWidget *page, int panels)
    : QObject(page), m_page(page), m_panels(panels)
{
    if (m_panels & quotesPanel) {
        QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
        Reactive::watch<bool>(
            this, [&quotes] { return quotes.customerAnalysisParams().has_value(); },
            [this](const bool &set) { onSubject(quotesPanel, set); }, false);
    }
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    if (m_panels & ordersPanel)
        Reactive::watch<bool>(
            this, [&orders] { return orders.customerAnalysisParams().has_value(); },
            [this](const bool &set) { onSubject(ordersPanel, set); }, false);
    if (m_panels & otherTabPanel)
        Reactive::watch<bool>(
            this, [&orders] { return orders.otherTabAnalysisParams().has_value(); },
            [this](const bool &set) { onSubject(otherTabPanel, set); }, false);
}

// Panels are children of the window, not of the page, so they are deleted here, without a slide.
CustomerAnalysisPanelsHost::~CustomerAnalysisPanelsHost()
{
    int shown = 0;
    for (Panel which : {quotesPanel, ordersPanel, otherTabPanel}) {
        PanelSlot &s = slot(which);
        if (s.widget) {
            shown |= which;
            // Hidden first, as when it slides out: the window repaints where its shadow fell, also
            // over what the page does not cover (the bottom bar).
            s.widget->hide();
            delete s.widget.data();
        }
    }
    // Captures just the mask, since the host no longer exists when this runs. Subjects whose panel
    // was not shown are left alone.
    QTimer::singleShot(0, qApp, [shown] {
        for (Panel which : {quotesPanel, ordersPanel, otherTabPanel})
            if (shown & which)
                clearSubject(which);
    });
}

void CustomerAnalysisPanelsHost::openCustomer(const CustomerAnalysisParamsEntity &customer,
                                              CustomerAnalysisTypeEnum kind)
{
    // The kind is set before the subject, so whatever reacts to the new subject already finds the
    // matching kind.
    RootController::instance().setCustomerAnalysisType(kind);
    if (kind == CustomerAnalysisTypeEnum::quote)
        QuotesAnalysisController::instance().setCustomerAnalysisParams(customer);
    else
        OrdersAnalysisController::instance().setCustomerAnalysisParams(customer);
}

void CustomerAnalysisPanelsHost::openOtherTabEntry(const OrderOtherAnalysisTabParamsEntity &entry)
{
    OrdersAnalysisController::instance().openOtherTabEntry(entry);
}

CustomerAnalysisPanelsHost::PanelSlot &CustomerAnalysisPanelsHost::slot(Panel which)
{
    return which == quotesPanel ? m_quotes : which == ordersPanel ? m_orders : m_otherTab;
}

const CustomerAnalysisPanelsHost::PanelSlot &CustomerAnalysisPanelsHost::slot(Panel which) const
{
    return which == quotesPanel ? m_quotes : which == ordersPanel ? m_orders : m_otherTab;
}

CustomerAnalysisPanelWidget *CustomerAnalysisPanelsHost::panel(Panel which) const
{
    return slot(which).widget;
}

// Setting the orders subject hides the aggregate panel but leaves a quotes panel open; setting the
// aggregate subject hides both customer panels. These hides are not awaited, so the new panel can
// appear while the old one still slides out.
void CustomerAnalysisPanelsHost::onSubject(Panel which, bool set)
{
    if (!set) {
        launchDetached(hide(which), QStringLiteral("CustomerAnalysisPanelsHost"), QStringLiteral("hide"));
        return;
    }
    // A customer panel and the aggregate panel replace each other.
    for (Panel other : {quotesPanel, ordersPanel, otherTabPanel})
        if (other != which && (which == otherTabPanel || other == otherTabPanel))
            launchDetached(hide(other), QStringLiteral("CustomerAnalysisPanelsHost"), QStringLiteral("hide"));
    // A panel on its way out comes back once it is gone.
    if (slot(which).hiding) {
        // Picked up by the running hide() once its slide has ended.
        slot(which).reshow = true;
        return;
    }
    show(which);
}

void CustomerAnalysisPanelsHost::show(Panel which)
{
    PanelSlot &s = slot(which);
    if (s.widget || !m_page || !m_page->window())
        return;
    QWidget *window = m_page->window();
    QPointer<CustomerAnalysisPanelsHost> self(this);
    const auto close = [self, which] {
        if (self)
            launchDetached(self->hide(which), QStringLiteral("CustomerAnalysisPanelsHost"), QStringLiteral("hide"));
    };
    // Stores into the slot, not through the widget, so a call made during the panel's
    // construction, before the slot knows the widget, is kept too.
    const auto registerHide = [self, which](CustomerAnalysisPanelWidget::SlideOut slideOut) {
        if (self)
            self->slot(which).slideOut = std::move(slideOut);
    };
    const bool toggler = (m_panels & quotesPanel) && (m_panels & ordersPanel);
    CustomerAnalysisPanelWidget *widget = nullptr;
    if (which == quotesPanel)
        widget = new CustomerQuotesWidget(close, registerHide, toggler, window);
    else if (which == ordersPanel)
        widget = new CustomerOrdersWidget(close, registerHide, toggler, window);
    else
        widget = new OrderMatrixOtherTabWidget(close, registerHide, window);
    s.widget = widget;
    // The panel stands over the window, outside the page: Escape with the focus anywhere in it
    // hides the page's panels as Escape on the page does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), widget);
    // In the default window context, two open panels would make Escape ambiguous and neither
    // shortcut would fire.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, this, [self] {
        if (self)
            launchDetached(self->hideAll(), QStringLiteral("CustomerAnalysisPanelsHost"), QStringLiteral("escape"));
    });
    widget->show();
    // Must come before the stacking below, because raising afterwards would put the panel over the
    // notifications again.
    widget->raise();
    // Notifications stay above the panel.
    if (QWidget *notifications =
            window->findChild<QWidget *>(QStringLiteral("NotificationCenterColumn"), Qt::FindDirectChildrenOnly))
        widget->stackUnder(notifications);
}

// Returns at once when there is no panel or it is already sliding out, so repeated closes are
// harmless. That also ends the loop when clearing the subject triggers the watch again.
QCoro::Task<void> CustomerAnalysisPanelsHost::hide(Panel which)
{
    QPointer<CustomerAnalysisPanelsHost> self(this);
    if (!slot(which).widget || slot(which).hiding)
        co_return;
    slot(which).hiding = true;
    slot(which).reshow = false;
    // A local copy keeps the callable alive across the suspension, whatever happens to the slot
    // meanwhile. Without a registered slide-out the panel goes immediately.
    if (const CustomerAnalysisPanelWidget::SlideOut slideOut = slot(which).slideOut)
        co_await slideOut();
    if (!self)
        co_return;
    PanelSlot &s = slot(which);
    // Read before the slot is reset, which would wipe it.
    const bool reshow = s.reshow;
    if (s.widget) {
        // Hidden first, so the window repaints where its shadow fell.
        s.widget->hide();
        delete s.widget.data();
    }
    // Also drops the hiding flag, so the slot can take a new panel.
    s = PanelSlot{};
    if (m_page)
        m_page->setFocus();
    // The subject came back while the panel slid out: a new panel for it, nothing cleared.
    if (reshow && subjectSet(which)) {
        show(which);
        co_return;
    }
    // If the host is gone by then, the subject is still cleared.
    QTimer::singleShot(0, qApp, [self, which] {
        // A panel shown since then keeps its subject.
        if (self && self->slot(which).widget)
            return;
        clearSubject(which);
    });
}

// Panels leave one after another, each slide finishing before the next begins; the host may be
// destroyed during any of them.
QCoro::Task<void> CustomerAnalysisPanelsHost::hideAll()
{
    QPointer<CustomerAnalysisPanelsHost> self(this);
    for (Panel which : {quotesPanel, ordersPanel, otherTabPanel}) {
        co_await hide(which);
        if (!self)
            co_return;
    }
}

// Rechecked after a slide because a subject set during it may have been cleared again before its
// end.
bool CustomerAnalysisPanelsHost::subjectSet(Panel which)
{
    if (which == quotesPanel) {
        const auto *quotes = ControllerRegistry::find<QuotesAnalysisController>();
        return quotes && quotes->customerAnalysisParams().has_value();
    }
    const auto *orders = ControllerRegistry::find<OrdersAnalysisController>();
    if (!orders)
        return false;
    return which == ordersPanel ? orders->customerAnalysisParams().has_value()
                                : orders->otherTabAnalysisParams().has_value();
}

// Needs no host, so it can run after the destructor. A controller that is not registered has
// nothing to clear. Customer subjects take their selected quote or order with them.
void CustomerAnalysisPanelsHost::clearSubject(Panel which)
{
    if (which == quotesPanel) {
        if (auto *quotes = ControllerRegistry::find<QuotesAnalysisController>()) {
            quotes->setCustomerAnalysisParams(std::nullopt);
            quotes->setSelectedQuote(std::nullopt);
        }
        return;
    }
    auto *orders = ControllerRegistry::find<OrdersAnalysisController>();
    if (!orders)
        return;
    if (which == ordersPanel) {
        orders->setCustomerAnalysisParams(std::nullopt);
        orders->setSelectedOrder(std::nullopt);
    } else {
        orders->setOtherTabAnalysisParams(std::nullopt);
    }
}
