#include "order_matrix_orders_page.h"

#include "l10n/text_accessors.h"
#include "order_matrix_order_actions.h"
#include "order_matrix_order_tile_delegate.h"
#include "order_matrix_orders_list_model.h"
#include "order_matrix_texts.h"

#include "constants/app_styles.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "functions/quote_matrix/order_matrix_order_search.h"
#include "functions/text_folding.h"
#include "presentations/menu/quote_matrix/quote_order_matrix_row_painting.h"
#include "widgets/base/vd_countries_source.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"

#include <QCoroTimer>
#include <QJsonObject>
#include <QListView>
#include <QPointer>

#include <chrono>

namespace {

constexpr int kOrderLoaderRows = 20;
constexpr int kOrderWideWidth = 1300;
constexpr auto kOrderSearchWait = std::chrono::milliseconds(400);
constexpr auto kOrderSearchSettle = std::chrono::milliseconds(200);

FiltersController &orderMatrixFilters()
{
    return FiltersController::instance(SideBarSections::name(SideBarEnum::orderMatrix));
}

// With a chip chosen the Orders tab groups again, so a changed order can leave or join it.
void orderTileRegroup()
{
    OrderMatrixController &matrix = OrderMatrixController::instance();
    if (!matrix.selectedSubTab())
        return;
    matrix.setFilteredOrdersData(std::nullopt);
    matrix.invertRefresh();
}

QuoteOrderMatrixListPage::Config orderListPageConfig()
{
    QuoteOrderMatrixListPage::Config config;
    config.failureMessage = OrderMatrixTexts::failureMessage(Tr::constantFailedToLoadTheOrders());
    config.retryCaption = Tr::constantRetry();
    config.onRetry = [] {
        OrderMatrixController &matrix = OrderMatrixController::instance();
        matrix.setAllOrdersData(std::nullopt);
        matrix.setFilteredOrdersData(std::nullopt);
        matrix.invertRefresh();
    };
    config.actionsIconSize = 26;
    return config;
}

} // namespace

OrderMatrixOrdersPage::OrderMatrixOrdersPage(QWidget *parent)
    : QuoteOrderMatrixListPage(new OrderMatrixOrdersListModel, new OrderMatrixOrderTileDelegate, orderListPageConfig(), parent)
{
    m_model = static_cast<OrderMatrixOrdersListModel *>(listView()->model());
    m_delegate = static_cast<OrderMatrixOrderTileDelegate *>(listView()->itemDelegate());
    // Flags show once the countries list is in.
    connect(&VDCountriesSource::shared(), &VDCountriesSource::settled, this, [this] { listView()->viewport()->update(); });
    OrderMatrixController &matrix = OrderMatrixController::instance();
    SettingsController &settings = SettingsController::instance();
    (new CoalescedChangeWatch(this, [this] { rebuild(); }))
        ->watch(matrix.bindableRefresh())
        .watch(AuthController::instance().bindableLoginModel())
        .watch(AuthController::instance().bindableAccessLevel())
        .watch(QBindable<bool>(&settings.presentationMode));
    (new CoalescedChangeWatch(this, [this] {
        const quint64 generation = ++m_searchGeneration;
        launchDetached(search(generation), QStringLiteral("OrderMatrixOrdersPage"), QStringLiteral("search"));
    }))->watch(QBindable<std::optional<QString>>(&orderMatrixFilters().searchText));
    rebuild();
}

bool OrderMatrixOrdersPage::menuAllowed() const
{
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    return (access.isAdmin || access.orderMatrixEdit) && !SettingsController::instance().presentationMode.value();
}

void OrderMatrixOrdersPage::updateLayoutFlags()
{
    OrderMatrixOrderTileDelegate::Layout layout;
    layout.wide = window()->width() >= kOrderWideWidth;
    layout.presentationMode = SettingsController::instance().presentationMode.value();
    layout.rightToLeft = layoutDirection() == Qt::RightToLeft;
    const std::optional<QString> text = orderMatrixFilters().searchText.value();
    layout.query = text ? TextFolding::removeAccents(*text).trimmed() : QString();
    layout.managers = SettingsController::instance().vtxAndChangeAms;
    m_delegate->setLayout(std::move(layout));
}

void OrderMatrixOrdersPage::rebuild()
{
    updateLayoutFlags();
    const quint64 generation = ++m_generation;
    launchDetached(load(generation), QStringLiteral("OrderMatrixOrdersPage"), QStringLiteral("load"));
}

QCoro::Task<void> OrderMatrixOrdersPage::load(quint64 generation)
{
    QPointer<OrderMatrixOrdersPage> self(this);
    OrderMatrixController &matrix = OrderMatrixController::instance();
    const QuoteOrderMatrixFiltersParamsEntity filters = matrix.filters();
    const std::optional<OrderMatrixSubTabEntity> chip = matrix.selectedSubTab();
    const bool dates = filters.isFilteringDates();
    const bool narrowed = filters.isFiltering() || chip.has_value();
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    const std::optional<LoginProfileLocalModel> profile = record ? record->profile : std::nullopt;
    using ListResult = OrderMatrixController::OrderListResult;
    using GroupedResult = OrderMatrixController::OrderGroupedResult;

    if (!dates && !matrix.allOrdersData()) {
        if (profile) {
            const LoginProfileLocalModel who = *profile;
            const ListResult::Body body = [who] { return OrderMatrixController::instance().getAllOrdersData(who); };
            matrix.setAllOrdersData(ListResult::start(body));
        } else {
            matrix.setAllOrdersData(ListResult::ready({}));
        }
    }
    if ((dates || narrowed) && !matrix.filteredOrdersData()) {
        if (dates && profile) {
            const LoginProfileLocalModel who = *profile;
            const GroupedResult::Body body = [filters, who] {
                return OrderMatrixController::instance().getFilteredOrdersData(filters, who);
            };
            matrix.setFilteredOrdersData(GroupedResult::start(body));
        } else if (dates) {
            matrix.setFilteredOrdersData(GroupedResult::ready({}));
        } else {
            const GroupedResult::Body body = [filters, chip] {
                return OrderMatrixController::instance().getInternallyFilteredOrders(filters, chip);
            };
            matrix.setFilteredOrdersData(GroupedResult::start(body));
        }
    }

    showLoading(kOrderLoaderRows);

    std::optional<Shown> shown;
    bool failed = false;
    try {
        if (!dates && !narrowed) {
            const ListResult pending = *matrix.allOrdersData();
            shown = co_await pending.wait();
        } else if (!(dates && narrowed)) {
            const GroupedResult pending = *matrix.filteredOrdersData();
            shown = co_await pending.wait();
        } else {
            // The dates' orders, then narrowed again on every build.
            const GroupedResult pending = *matrix.filteredOrdersData();
            co_await pending.wait();
            if (self) {
                DateGrouped<OrderMatrixOrderDetailsRef> regrouped =
                    co_await OrderMatrixController::instance().getInternallyFilteredOrders(filters, chip);
                shown = std::move(regrouped);
            }
        }
    } catch (...) {
        failed = true;
    }
    if (!self || generation != self->m_generation)
        co_return;
    if (failed) {
        m_result.reset();
        showFailure();
        ++m_shownResults;
        co_return;
    }
    // One bucket without a date selection shows as a plain list, without a date caption.
    if (auto *grouped = std::get_if<DateGrouped<OrderMatrixOrderDetailsRef>>(&*shown); grouped && !dates && grouped->size() == 1) {
        OrderMatrixOrderList flat = grouped->first().records; // a copy: assigning replaces what `grouped` points at
        shown = std::move(flat);
    }
    m_result = shown;
    const quint64 searchGeneration = ++m_searchGeneration;
    co_await search(searchGeneration);
}

QCoro::Task<void> OrderMatrixOrdersPage::search(quint64 generation)
{
    QPointer<OrderMatrixOrdersPage> self(this);
    if (!m_result)
        co_return;
    const std::optional<QString> text = orderMatrixFilters().searchText.value();
    const std::optional<QString> query = text ? std::optional(text->trimmed()) : std::nullopt;
    updateLayoutFlags();
    if (query) {
        showLoading(kOrderLoaderRows);
        co_await QCoro::sleepFor(kOrderSearchWait);
        if (!self || generation != self->m_searchGeneration || !self->m_result)
            co_return;
    }
    const QList<QPair<QString, QString>> managers = SettingsController::instance().vtxAndChangeAms;
    std::function<bool(const OrderMatrixOrderDetailsRef &)> keep;
    if (query)
        keep = [query = *query, managers](const OrderMatrixOrderDetailsRef &o) {
            return OrderMatrixOrderSearch::matches(*o, query, managers);
        };
    const bool empty = !m_model->setShown(*m_result, keep);
    if (query) {
        co_await QCoro::sleepFor(kOrderSearchSettle);
        if (!self || generation != self->m_searchGeneration)
            co_return;
    }
    setLoading(false);
    ++m_shownResults;
    if (empty || m_model->recordCount() == 0) {
        showEmpty(OrderMatrixTexts::sentenceCase(Tr::constantNoOrdersFound()),
                  text && !text->isEmpty() ? text : std::nullopt);
        co_return;
    }
    showRows();
}

void OrderMatrixOrdersPage::setMenuFor(int row)
{
    const OrderMatrixOrderDetailsRef order = m_model->row(row).record;
    QPointer<QListView> list(listView());
    actionsMenu()->setEntries(OrderMatrixOrderActions::menu(window(), order, [list] {
        if (!list)
            return;
        list->viewport()->update();
        orderTileRegroup();
    }));
}

void OrderMatrixOrdersPage::openCustomerOf(int row)
{
    if (isLoading() || !m_model->isRecord(row))
        return;
    const OrderMatrixOrderDetailsRef order = m_model->row(row).record;
    if (SettingsController::instance().presentationMode.value()) {
        OrderOtherAnalysisTabParamsEntity entry;
        entry.id = order->customerId;
        entry.name = order->companyName.value_or(QStringLiteral("\u2013"));
        entry.country = order->country;
        entry.customerType = order->customType;
        entry.type = QStringLiteral("company");
        CustomerAnalysisPanelsHost::openOtherTabEntry(entry);
        return;
    }
    CustomerAnalysisParamsEntity customer;
    customer.customerId = order->customerId;
    customer.customerName = order->companyName;
    customer.customerType = order->customType;
    customer.country = order->country;
    CustomerAnalysisPanelsHost::openCustomer(customer, CustomerAnalysisTypeEnum::order);
    OrdersAnalysisController::instance().setSelectedOrder(
        QJsonObject{{QStringLiteral("order_id"), order->orderId}, {QStringLiteral("order_no"), order->orderNo}});
}

QRectF OrderMatrixOrdersPage::actionsCell(const QRectF &row) const
{
    return OrderMatrixOrderTileDelegate::columns(row, m_delegate->layout())[OrderMatrixOrderTileDelegate::date];
}
