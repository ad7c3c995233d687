/*
 * Builds an orders analysis panel whose subject, result and actions all come from the shared
 * OrdersAnalysisController. otherTabPanelOptions packs the panel's settings and a set of callbacks
 * into Options, and the constructor passes them to the base class. The constructor then watches
 * the controller's result, history and subject, and calls start() once those watches are in place.
 * The history lives in the controller rather than the panel, so the destructor has to reset it.
 */
#include "l10n/text_accessors.h"
#include "widgets/shared/order/customer_analysis_panels.h"

#include "controllers/analysis/orders_analysis_controller.h"
#include "core/controller_registry.h"
#include "core/reactive.h"

namespace {

CustomerAnalysisPanelWidget::Options otherTabPanelOptions(CustomerAnalysisPanelWidget::Close onClose,
                                                          CustomerAnalysisPanelWidget::RegisterHide registerHide)
{
    CustomerAnalysisPanelWidget::Options options;
    options.onClose = std::move(onClose);
    options.registerHide = std::move(registerHide);
    options.analysisTag = OrdersAnalysisController::tag;
    options.orderFilters = true;
    options.failureTitle = Tr::constantFailedToFetchTheOrderDetails();
    options.showsHistory = true;
    options.widthShare = CustomerAnalysisPanelWidget::otherTabWidthShare;
    CustomerAnalysisPanelWidget::Source &source = options.source;
    // The source callbacks ask the controller again at each call and keep no entry of their own,
    // so they follow the subject as it changes. No current entry, or an entry without a name,
    // gives an empty string.
    source.subjectName = [] {
        const auto entry = OrdersAnalysisController::instance().otherTabAnalysisParams();
        return entry ? entry->name.value_or(QString()) : QString();
    };
    // Captures a copy of the subjectName callback, not its text, so the name is read when the
    // document is made. A name of spaces only becomes "Analysis"; any other name is returned with
    // its outer spaces kept.
    source.documentName = [name = source.subjectName](const CustomerAnalysisPanelData &) {
        const QString subject = name();
        return subject.trimmed().isEmpty() ? QStringLiteral("Analysis") : subject;
    };
    source.documentCountry = [](const CustomerAnalysisPanelData &) -> std::optional<QString> {
        const auto entry = OrdersAnalysisController::instance().otherTabAnalysisParams();
        return entry ? entry->country : std::nullopt;
    };
    source.subjectCountry = []() -> std::optional<QString> {
        const auto entry = OrdersAnalysisController::instance().otherTabAnalysisParams();
        return entry ? entry->country : std::nullopt;
    };
    source.hasResult = [] { return OrdersAnalysisController::instance().otherTabAnalysis().has_value(); };
    source.waitResult = []() -> QCoro::Task<CustomerAnalysisPanelData> {
        const auto stored = OrdersAnalysisController::instance().otherTabAnalysis();
        // Without a stored analysis there is nothing to await, so the coroutine finishes at once
        // with default data.
        if (!stored)
            co_return CustomerAnalysisPanelData{};
        // This copy lives in the coroutine frame, so the wait does not depend on the controller
        // still holding the same analysis after the suspension.
        const OrdersAnalysisController::OtherTabAnalysis pending = *stored;
        const OrderOtherTabDetailAnalysisModel reply = co_await pending.wait();
        co_return CustomerAnalysisPanelData{reply.analysis, reply.dateRangeText, reply.grandTotal, std::nullopt};
    };
    source.retry = [] { OrdersAnalysisController::instance().refreshOtherTabAnalysis(); };
    source.drillsDown = [] { return true; };
    source.drillDown = [](const OrderOtherAnalysisTabParamsEntity &entry) {
        OrdersAnalysisController::instance().openOtherTabEntry(entry);
    };
    return options;
}

} // namespace

OrderMatrixOtherTabWidget::OrderMatrixOtherTabWidget(Close onClose, RegisterHide registerHide, QWidget *window)
    : CustomerAnalysisPanelWidget(otherTabPanelOptions(std::move(onClose), std::move(registerHide)), window)
{
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    Reactive::watch<std::optional<OrdersAnalysisController::OtherTabAnalysis>>(
        this, [&orders] { return orders.otherTabAnalysis(); }, [this](const auto &) { onResultReplaced(); }, false);
    // Folds index and length into one int so that a single watch notices a change in either. Index
    // 2 of 3 entries gives 3002, stepping back gives 3001, and a fourth entry opened at index 3
    // gives 4003. Pairs stay distinct while the index is between 0 and 999.
    Reactive::watch<int>(
        this, [&orders] { return orders.historyIndex() + 1000 * int(orders.history().size()); },
        [this](const int &) { onSubjectChanged(); }, false);
    // Catches a subject that is replaced while the history index and length stay the same, which
    // the watch above cannot see.
    Reactive::watch<std::optional<OrderOtherAnalysisTabParamsEntity>>(
        this, [&orders] { return orders.otherTabAnalysisParams(); }, [this](const auto &) { onSubjectChanged(); },
        false);
    start();
}

// Uses find with a null test rather than instance(), so destruction skips the reset when the
// registry has no controller to give.
OrderMatrixOtherTabWidget::~OrderMatrixOtherTabWidget()
{
    // The visited entries go with the panel.
    if (auto *orders = ControllerRegistry::find<OrdersAnalysisController>())
        orders->resetHistory();
}
