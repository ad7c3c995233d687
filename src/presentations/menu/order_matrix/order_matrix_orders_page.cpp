#include "order_matrix_orders_page.h"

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
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_countries_source.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/shared/no_result_found_widget.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"

#include <QCoroTimer>
#include <QJsonObject>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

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

} // namespace

OrderMatrixOrdersPage::OrderMatrixOrdersPage(QWidget *parent) : QWidget(parent)
{
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_model = new OrderMatrixOrdersListModel(this);
    m_delegate = new OrderMatrixOrderTileDelegate(this);
    m_list = new QListView(this);
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->viewport()->installEventFilter(this);
    m_stack->addWidget(m_list);

    m_pinned = QuoteOrderMatrixRowPainting::makePinnedHeader(
        m_list->viewport(), [this](QPainter *painter, const QRectF &rect, int row) { m_delegate->paintHeader(painter, rect, row, m_model); },
        [this](int row) { m_list->scrollTo(m_model->index(row, 0), QAbstractItemView::PositionAtTop); });

    m_actionsButton = new VDTertiaryTextButton(QString());
    m_actionsButton->setIconGlyph(styles().icons().moreMenu.glyph());
    m_actionsButton->setIconSize(26);
    m_actionsButton->setFixedSize(50, 40);
    m_actions = new VDDropdownWidget(m_actionsButton, m_list->viewport());
    m_actions->hide();
    connect(m_actions, &VDDropdownWidget::visibilityChanged, this, [this](bool visible, bool bySecondaryClick) {
        m_delegate->setHoveredRow(m_actionsRow, visible);
        m_pinnedByButton = visible && !bySecondaryClick;
        m_list->viewport()->update();
        // Once closed the button waits for the pointer to come back to a row.
        if (!visible)
            showActionsFor(-1);
    });

    m_failure = new QWidget(this);
    auto *failureColumn = new QVBoxLayout(m_failure);
    failureColumn->addStretch(1);
    NoResultFoundWidget::Options failed;
    failed.message = OrderMatrixTexts::failureMessage(OrderMatrixTexts::failedToLoadTheOrders());
    failureColumn->addWidget(new NoResultFoundWidget(failed, m_failure), 0, Qt::AlignHCenter);
    failureColumn->addSpacing(40);
    auto *retry = new VDPrimaryTextButton(OrderMatrixTexts::retry(), m_failure);
    retry->setOnPressed([] {
        OrderMatrixController &matrix = OrderMatrixController::instance();
        matrix.setAllOrdersData(std::nullopt);
        matrix.setFilteredOrdersData(std::nullopt);
        matrix.invertRefresh();
    });
    m_retry = retry;
    failureColumn->addWidget(retry, 0, Qt::AlignHCenter);
    failureColumn->addStretch(1);
    m_stack->addWidget(m_failure);

    m_emptyHolder = new QWidget(this);
    new QVBoxLayout(m_emptyHolder);
    m_stack->addWidget(m_emptyHolder);

    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        updatePinnedHeader();
        placeActionsButton();
    });
    connect(m_list, &QListView::entered, this, [this](const QModelIndex &index) { showActionsFor(index.row()); });
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { openCustomerOf(index.row()); });

    // Flags show once the countries list is in.
    connect(&VDCountriesSource::shared(), &VDCountriesSource::settled, this, [this] { m_list->viewport()->update(); });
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

bool OrderMatrixOrdersPage::isShowingFailure() const
{
    return m_stack->currentWidget() == m_failure;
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

    m_loading = true;
    m_model->setLoaders(kOrderLoaderRows);
    m_stack->setCurrentWidget(m_list);
    QuoteOrderMatrixRowPainting::setPinnedHeaderRow(m_pinned, -1, 0, 0);
    showActionsFor(-1);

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
        m_loading = false;
        m_result.reset();
        m_stack->setCurrentWidget(m_failure);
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
        m_loading = true;
        m_model->setLoaders(kOrderLoaderRows);
        m_stack->setCurrentWidget(m_list);
        QuoteOrderMatrixRowPainting::setPinnedHeaderRow(m_pinned, -1, 0, 0);
        co_await QCoro::sleepFor(kOrderSearchWait);
        if (!self || generation != self->m_searchGeneration || !self->m_result)
            co_return;
    }
    const QList<QPair<QString, QString>> managers = SettingsController::instance().vtxAndChangeAms;
    const auto misses = [&query, &managers](const OrderMatrixOrderDetailsRef &o) {
        return !OrderMatrixOrderSearch::matches(*o, *query, managers);
    };
    Shown filtered = *m_result;
    bool empty = false;
    if (auto *flat = std::get_if<OrderMatrixOrderList>(&filtered)) {
        if (query)
            flat->removeIf(misses);
        empty = flat->isEmpty();
        if (!empty)
            m_model->setFlat(*flat);
    } else {
        auto &grouped = std::get<DateGrouped<OrderMatrixOrderDetailsRef>>(filtered);
        if (query) {
            for (auto &bucket : grouped)
                bucket.records.removeIf(misses);
            grouped.removeIf([](const auto &bucket) { return bucket.records.isEmpty(); });
        }
        empty = grouped.isEmpty();
        if (!empty)
            m_model->setGrouped(grouped);
    }
    if (query) {
        co_await QCoro::sleepFor(kOrderSearchSettle);
        if (!self || generation != self->m_searchGeneration)
            co_return;
    }
    m_loading = false;
    ++m_shownResults;
    if (empty || m_model->recordCount() == 0) {
        showEmpty(text && !text->isEmpty() ? text : std::nullopt);
        co_return;
    }
    m_stack->setCurrentWidget(m_list);
    m_list->scrollToTop();
    updatePinnedHeader();
}

void OrderMatrixOrdersPage::showEmpty(const std::optional<QString> &searchText)
{
    delete m_empty;
    NoResultFoundWidget::Options options;
    options.message = OrderMatrixTexts::sentenceCase(OrderMatrixTexts::noOrdersFound());
    if (searchText) {
        options.searchTerms = {*searchText};
        options.upperCaseTerms = false;
    }
    m_empty = new NoResultFoundWidget(options, m_emptyHolder);
    m_emptyHolder->layout()->addWidget(m_empty);
    m_emptyHolder->layout()->setAlignment(m_empty, Qt::AlignCenter);
    m_stack->setCurrentWidget(m_emptyHolder);
}

void OrderMatrixOrdersPage::updatePinnedHeader()
{
    const QModelIndex top = m_loading || m_model->rowCount() == 0 ? QModelIndex() : m_list->indexAt(QPoint(2, 1));
    if (!top.isValid()) {
        QuoteOrderMatrixRowPainting::setPinnedHeaderRow(m_pinned, -1, 0, 0);
        return;
    }
    const int header = m_model->row(top.row()).headerRow;
    const QRect headerRect = m_list->visualRect(m_model->index(header, 0));
    QuoteOrderMatrixRowPainting::setPinnedHeaderRow(m_pinned, headerRect.top() >= 0 ? -1 : header, m_list->viewport()->width(),
                                                    headerRect.height());
}

void OrderMatrixOrdersPage::showActionsFor(int row)
{
    if (m_actions->isOpen())
        return;
    if (!menuAllowed() || m_loading || !m_model->isRecord(row)) {
        m_actionsRow = -1;
        m_actions->hide();
        return;
    }
    m_actionsRow = row;
    const OrderMatrixOrderDetailsRef order = m_model->row(row).record;
    QPointer<QListView> list(m_list);
    m_actions->setEntries(OrderMatrixOrderActions::menu(window(), order, [list] {
        if (!list)
            return;
        list->viewport()->update();
        orderTileRegroup();
    }));
    placeActionsButton();
}

bool OrderMatrixOrdersPage::openMenuAt(int row)
{
    if (!menuAllowed() || !m_model->isRecord(row))
        return false;
    showActionsFor(row);
    m_actions->open();
    return true;
}

void OrderMatrixOrdersPage::openCustomerOf(int row)
{
    if (m_loading || !m_model->isRecord(row))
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

void OrderMatrixOrdersPage::placeActionsButton()
{
    if (m_actionsRow < 0) {
        m_actions->hide();
        return;
    }
    const QRect rowRect = m_list->visualRect(m_model->index(m_actionsRow, 0));
    const auto cells = OrderMatrixOrderTileDelegate::columns(QRectF(rowRect), m_delegate->layout());
    const QRectF date = cells[OrderMatrixOrderTileDelegate::date];
    const QSize size(50, 40);
    const int x = m_delegate->layout().rightToLeft ? int(date.left()) : int(date.right()) - size.width();
    m_actions->setGeometry(QRect(QPoint(x, rowRect.center().y() - size.height() / 2), size));
    m_actions->show();
    m_actions->raise();
}

void OrderMatrixOrdersPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateLayoutFlags();
    updatePinnedHeader();
    placeActionsButton();
}

bool OrderMatrixOrdersPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::Leave && !m_actions->isOpen())
            showActionsFor(-1);
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                const QModelIndex index = m_list->indexAt(mouse->position().toPoint());
                if (index.isValid())
                    openMenuAt(index.row());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
