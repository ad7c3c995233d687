#include "order_matrix_other_tab_widget.h"

#include "controllers/analysis/orders_analysis_controller.h"
#include "core/controller_registry.h"
#include "core/reactive.h"
#include "l10n/app_localizations.h"

namespace {

CustomerAnalysisPanelWidget::Options otherTabPanelOptions(CustomerAnalysisPanelWidget::Close onClose,
                                                         CustomerAnalysisPanelWidget::RegisterHide registerHide)
{
    CustomerAnalysisPanelWidget::Options options;
    options.onClose = std::move(onClose);
    options.registerHide = std::move(registerHide);
    options.analysisTag = OrdersAnalysisController::tag;
    options.orderFilters = true;
    options.failureTitle = AppLocalizations::textOr(&AppLocalizationsTexts::constantFailedToFetchTheOrderDetails,
                                                    "Failed to Fetch the Order Details");
    options.showsHistory = true;
    return options;
}

} // namespace

OrderMatrixOtherTabWidget::OrderMatrixOtherTabWidget(Close onClose, RegisterHide registerHide, QWidget *window)
    : CustomerAnalysisPanelWidget(otherTabPanelOptions(std::move(onClose), std::move(registerHide)), window)
{
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    Reactive::watch<std::optional<OrdersAnalysisController::OtherTabAnalysis>>(
        this, [&orders] { return orders.otherTabAnalysis(); }, [this](const auto &) { onResultReplaced(); }, false);
    Reactive::watch<int>(
        this, [&orders] { return orders.historyIndex() + 1000 * int(orders.history().size()); },
        [this](const int &) { onSubjectChanged(); }, false);
    Reactive::watch<std::optional<OrderOtherAnalysisTabParamsEntity>>(
        this, [&orders] { return orders.otherTabAnalysisParams(); }, [this](const auto &) { onSubjectChanged(); }, false);
    start();
}

OrderMatrixOtherTabWidget::~OrderMatrixOtherTabWidget()
{
    // The visited entries go with the panel.
    if (auto *orders = ControllerRegistry::find<OrdersAnalysisController>())
        orders->resetHistory();
}

QString OrderMatrixOtherTabWidget::subjectName() const
{
    const auto entry = OrdersAnalysisController::instance().otherTabAnalysisParams();
    return entry ? entry->name.value_or(QString()) : QString();
}

QString OrderMatrixOtherTabWidget::documentName(const CustomerAnalysisPanelData &) const
{
    const QString name = subjectName();
    return name.trimmed().isEmpty() ? QStringLiteral("Analysis") : name;
}

std::optional<QString> OrderMatrixOtherTabWidget::documentCountry(const CustomerAnalysisPanelData &) const
{
    const auto entry = OrdersAnalysisController::instance().otherTabAnalysisParams();
    return entry ? entry->country : std::nullopt;
}

bool OrderMatrixOtherTabWidget::hasResult() const
{
    return OrdersAnalysisController::instance().otherTabAnalysis().has_value();
}

QCoro::Task<CustomerAnalysisPanelData> OrderMatrixOtherTabWidget::waitResult()
{
    const auto stored = OrdersAnalysisController::instance().otherTabAnalysis();
    if (!stored)
        co_return CustomerAnalysisPanelData{};
    const OrdersAnalysisController::OtherTabAnalysis pending = *stored;
    const OrderOtherTabDetailAnalysisModel reply = co_await pending.wait();
    co_return CustomerAnalysisPanelData{reply.analysis, reply.dateRangeText, reply.grandTotal, std::nullopt};
}

void OrderMatrixOtherTabWidget::retry()
{
    OrdersAnalysisController::instance().refreshOtherTabAnalysis();
}

void OrderMatrixOtherTabWidget::drillDown(const OrderOtherAnalysisTabParamsEntity &entry)
{
    OrdersAnalysisController::instance().openOtherTabEntry(entry);
}
