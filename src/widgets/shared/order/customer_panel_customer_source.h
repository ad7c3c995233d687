#pragma once

#include "controllers/analysis/orders_analysis_controller.h"
#include "core/reactive.h"
#include "widgets/shared/order/customer_analysis_panel_widget.h"

#include <functional>
#include <optional>

// What the customer orders and customer quotes panels take the same way from their analysis
// controller: the customer it follows and the customer's stored analysis (`Stored`, whose reply
// holds its total in `Total`). An entry drills into a new history of the orders analysis.
template<class Controller, auto Stored, auto Total>
struct CustomerPanelCustomerSource final {
    // The tab last chosen in any panel of this kind in this run: the next panel opens on it.
    static inline int rememberedTab = 0;

    [[nodiscard]] static std::optional<CustomerAnalysisParamsEntity> subject()
    {
        return Controller::instance().customerAnalysisParams();
    }

    // A customer panel's options with its contact card, the switch to the other kind's panel
    // where the page hosts both, the tab remembered and the source filled.
    [[nodiscard]] static CustomerAnalysisPanelWidget::Options
    options(CustomerAnalysisPanelWidget::Close onClose, CustomerAnalysisPanelWidget::RegisterHide registerHide,
            bool withToggler, bool orderFilters, QString failureTitle)
    {
        CustomerAnalysisPanelWidget::Options options;
        options.onClose = std::move(onClose);
        options.registerHide = std::move(registerHide);
        options.analysisTag = Controller::tag;
        options.orderFilters = orderFilters;
        options.failureTitle = std::move(failureTitle);
        options.showsContact = true;
        options.showsToggler = withToggler;
        options.rememberedTab = &rememberedTab;
        fill(options.source);
        return options;
    }

    static void fill(CustomerAnalysisPanelWidget::Source &source)
    {
        source.subjectName = [] {
            const auto current = subject();
            return current ? current->customerName.value_or(QString()) : QString();
        };
        source.subjectCustomerId = []() -> std::optional<QString> {
            const auto current = subject();
            return current ? current->customerId : std::nullopt;
        };
        source.hasResult = [] { return (Controller::instance().*Stored)().has_value(); };
        source.waitResult = []() -> QCoro::Task<CustomerAnalysisPanelData> {
            const auto stored = (Controller::instance().*Stored)();
            if (!stored)
                co_return CustomerAnalysisPanelData{};
            const auto pending = *stored;
            const auto reply = co_await pending.wait();
            co_return CustomerAnalysisPanelData{reply.analysis, reply.dateRangeText, reply.*Total, reply.contact};
        };
        // The customer's own entry, as a company.
        source.subjectEntry = []() -> std::optional<OrderOtherAnalysisTabParamsEntity> {
            const auto current = subject();
            if (!current)
                return std::nullopt;
            OrderOtherAnalysisTabParamsEntity entry;
            entry.id = current->customerId;
            entry.name = current->customerName;
            entry.country = current->country;
            entry.customerType = current->customerType;
            entry.type = QStringLiteral("company");
            return entry;
        };
        source.drillDown = [](const OrderOtherAnalysisTabParamsEntity &entry) {
            OrdersAnalysisController &orders = OrdersAnalysisController::instance();
            orders.resetHistory();
            orders.openOtherTabEntry(entry);
        };
    }

    // The panel follows a replaced analysis and a new subject.
    static void watch(QObject *panel, std::function<void()> resultReplaced, std::function<void()> subjectChanged)
    {
        Controller &controller = Controller::instance();
        Reactive::watch<std::decay_t<decltype((controller.*Stored)())>>(
            panel, [&controller] { return (controller.*Stored)(); },
            [resultReplaced](const auto &) { resultReplaced(); }, false);
        Reactive::watch<std::optional<CustomerAnalysisParamsEntity>>(
            panel, [&controller] { return controller.customerAnalysisParams(); },
            [subjectChanged](const auto &) { subjectChanged(); }, false);
    }
};
