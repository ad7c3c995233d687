#include "customer_orders_logs_tab_widget.h"

#include "constants/app_type_scale.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/products_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/root_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "functions/string_advanced_contains.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/shared/order/customer_analysis_panel_widget.h"
#include "widgets/shared/order/customer_product_log_tile_widget.h"

#include <QCoroFuture>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr int kLogsLoaderBlocks = 8;

// The catalog's part codes in its order, read once per grouping.
QStringList logsCatalogPartCodes(const ProductsCatalogMap &catalog)
{
    QStringList codes;
    codes.reserve(catalog.size());
    for (const ProductLocalModelV2 &product : catalog.values())
        codes.append(product.partcode);
    return codes;
}

} // namespace

QHash<QString, bool> CustomerOrdersLogsTabWidget::orderLogsExpanded;

CustomerOrdersLogsTabWidget::CustomerOrdersLogsTabWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("customerOrdersLogsTab"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    Reactive::watch<std::optional<OrdersAnalysisController::CustomerAnalysis>>(
        this, [&orders] { return orders.customerOrdersAnalysis(); }, [this](const auto &) { restart(); }, false);
    restart();
}

QList<CustomerProductLogTileWidget *> CustomerOrdersLogsTabWidget::tiles() const
{
    return m_list ? m_list->findChildren<CustomerProductLogTileWidget *>(Qt::FindDirectChildrenOnly) : QList<CustomerProductLogTileWidget *>();
}

void CustomerOrdersLogsTabWidget::restart()
{
    const quint64 generation = ++m_generation;
    m_failure.clear();
    m_logs.clear();
    if (!OrdersAnalysisController::instance().customerOrdersAnalysis()) {
        showState(State::none);
        return;
    }
    showState(State::loading);
    launchDetached(load(generation), QStringLiteral("CustomerOrdersLogsTabWidget"), QStringLiteral("logs"));
}

QCoro::Task<void> CustomerOrdersLogsTabWidget::load(quint64 generation)
{
    QPointer<CustomerOrdersLogsTabWidget> self(this);
    const std::optional<OrdersAnalysisController::CustomerAnalysis> stored = OrdersAnalysisController::instance().customerOrdersAnalysis();
    if (!stored)
        co_return;
    std::optional<QList<OrderMatrixOrderRemoteModel>> orders;
    QString failure;
    try {
        const CustomerOrdersDetailAnalysisModel reply = co_await stored->wait();
        QList<OrderMatrixOrderRemoteModel> read;
        for (const QJsonObject &object : reply.orders)
            read.append(OrderMatrixOrderRemoteModel::fromMap(object));
        orders = std::move(read);
    } catch (const AppException &error) {
        failure = error.message();
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure.clear();
    }
    if (!self || generation != m_generation)
        co_return;
    if (!orders) {
        m_failure = CustomerAnalysisPanelWidget::failureMessage(Tr::constantFailedToFetchTheOrderDetails(), failure);
        showState(State::failed);
        co_return;
    }
    if (orders->isEmpty()) {
        showState(State::empty);
        co_return;
    }
    // The grouping works on copies in a worker: the orders and the catalog (whose copy shares
    // its bytes).
    const ProductsCatalogMap catalog = ProductsController::instance().products();
    const QList<OrderMatrixOrderRemoteModel> copies = std::move(*orders);
    CustomerProductLogs::OrderLogs logs;
    try {
        const auto group = [copies, catalog] { return CustomerProductLogs::evalProducts(copies, logsCatalogPartCodes(catalog)); };
        QFuture<CustomerProductLogs::OrderLogs> grouping = QtConcurrent::run(group);
        logs = co_await grouping;
    } catch (...) {
        // A grouping that fails shows the search and no tiles.
        logs.clear();
    }
    if (!self || generation != m_generation)
        co_return;
    m_logs = std::move(logs);
    showState(State::logs);
}

void CustomerOrdersLogsTabWidget::showState(State state)
{
    m_state = state;
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_retry = nullptr;
    m_scroll = nullptr;
    m_list = nullptr;
    m_search = nullptr;
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    switch (state) {
    case State::none:
        break;
    case State::loading: {
        column->setContentsMargins(12, 10, 12, 0);
        auto *search = new VDShimmerBox(17, body);
        search->setFixedSize(260, 34);
        column->addWidget(search, 0, Qt::AlignRight);
        for (int i = 0; i < kLogsLoaderBlocks; ++i) {
            auto *title = new VDShimmerBox(4, body);
            title->setFixedHeight(34);
            column->addWidget(title);
            auto *table = new VDShimmerBox(2, body);
            table->setFixedHeight(60);
            column->addWidget(table);
        }
        column->addStretch(1);
        break;
    }
    case State::failed: {
        column->addStretch(1);
        NoResultFoundWidget::Options options;
        options.message = m_failure;
        options.textSize = AppTypeScale::subtitle;
        column->addWidget(new NoResultFoundWidget(options, body));
        column->addSpacing(50);
        auto *retry = new VDPrimaryTextButton(Tr::constantRetry(), body);
        retry->setOnPressed([] { OrdersAnalysisController::instance().refreshCustomerOrdersAnalysis(); });
        column->addWidget(retry, 0, Qt::AlignHCenter);
        column->addStretch(1);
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
    case State::logs: {
        // A new body searches from nothing.
        m_searchValue.clear();
        delete m_searchText;
        m_searchText = new VDTextController(QString(), body);
        // On the quote tool page the working quote's codes are offered.
        QList<VDDropDownTileDataEntity> suggestions;
        if (RootController::instance().sideBarEnum() == SideBarEnum::quoteTool) {
            if (const QuoteToolController *quote = QuoteToolController::current())
                for (const QuoteSingleProductModel &line : quote->products()) {
                    VDDropDownTileDataEntity entry;
                    entry.title = line.partcode;
                    entry.value = line.partcode;
                    suggestions.append(entry);
                }
        }
        m_search = new VDSuggestionTextField(m_searchText, suggestions, body);
        m_search->setObjectName(QStringLiteral("customerOrdersLogsSearch"));
        m_search->setFixedWidth(260);
        m_search->field()->setHintText(Tr::textFieldHintTextSearch());
        m_search->field()->setShowClearButton(true);
        QPointer<CustomerOrdersLogsTabWidget> self(this);
        VDSuggestionTextField::Callbacks callbacks;
        callbacks.onChanged = [self](const QString &text) {
            if (self)
                self->setSearch(text);
        };
        callbacks.onSelected = [self](const QVariant &value) {
            if (!self)
                return;
            self->m_searchText->setText(value.toString());
            self->setSearch(value.toString());
        };
        callbacks.onClear = [self] {
            if (self)
                self->setSearch(QString());
        };
        m_search->setCallbacks(std::move(callbacks));
        auto *top = new QHBoxLayout();
        top->setContentsMargins(0, 10, 12, 10);
        top->addStretch(1);
        top->addWidget(m_search);
        column->addLayout(top);
        auto *scroll = new QScrollArea(body);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        column->addWidget(scroll, 1);
        m_scroll = scroll;
        break;
    }
    }
    m_column->addWidget(body);
    body->show();
    m_body = body;
    if (state == State::logs)
        showTiles();
}

void CustomerOrdersLogsTabWidget::setSearch(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == m_searchValue)
        return;
    m_searchValue = trimmed;
    showTiles();
}

void CustomerOrdersLogsTabWidget::showTiles()
{
    if (!m_scroll)
        return;
    // Every search builds the list afresh from the grouped logs; it never groups again.
    auto *list = new QWidget(m_scroll);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(12, 0, 12, 0);
    column->setSpacing(18);
    const std::optional<QString> query = m_searchValue.isEmpty() ? std::nullopt : std::optional(m_searchValue);
    for (const auto &[code, group] : std::as_const(m_logs))
        if (StringAdvancedContains::containsQuery(code, query))
            column->addWidget(new CustomerProductLogTileWidget(code, group, m_searchValue, list));
    column->addStretch(1);
    m_scroll->setWidget(list);
    m_list = list;
}
