#include "customer_logs_tab_widget.h"

#include "constants/app_type_scale.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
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
#include "widgets/shared/order/customer_panel_list_parts.h"
#include "widgets/shared/order/customer_product_log_tile_widget.h"

#include <QCoroFuture>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr int kLogsLoaderBlocks = 8;
constexpr QSize kLogsLoaderSearch(260, 34);
constexpr QSize kLogsLoaderButton(100, 20);
constexpr int kLogsLoaderTitleHeight = 34;
constexpr int kLogsLoaderTitleGap = 370;
constexpr int kLogsLoaderCellHeight = 24;
constexpr int kLogsLoaderNumberWidth = 50;

} // namespace

QHash<QString, bool> CustomerLogsTabWidget::orderLogsExpanded;
QHash<QString, bool> CustomerLogsTabWidget::quoteLogsExpanded;

CustomerLogsTabWidget::CustomerLogsTabWidget(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    setObjectName(kind == Kind::orders ? QStringLiteral("customerOrdersLogsTab")
                                       : QStringLiteral("customerQuotesLogsTab"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    if (kind == Kind::orders) {
        OrdersAnalysisController &orders = OrdersAnalysisController::instance();
        Reactive::watch<std::optional<OrdersAnalysisController::CustomerAnalysis>>(
            this, [&orders] { return orders.customerOrdersAnalysis(); }, [this](const auto &) { restart(); }, false);
    } else {
        QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
        Reactive::watch<std::optional<QuotesAnalysisController::CustomerAnalysis>>(
            this, [&quotes] { return quotes.customerQuotesAnalysis(); }, [this](const auto &) { restart(); }, false);
    }
    restart();
}

bool CustomerLogsTabWidget::hasResult() const
{
    return m_kind == Kind::orders ? OrdersAnalysisController::instance().customerOrdersAnalysis().has_value()
                                  : QuotesAnalysisController::instance().customerQuotesAnalysis().has_value();
}

void CustomerLogsTabWidget::retry()
{
    if (m_kind == Kind::orders)
        OrdersAnalysisController::instance().refreshCustomerOrdersAnalysis();
    else
        QuotesAnalysisController::instance().refreshCustomerQuotesAnalysis();
}

QList<CustomerProductLogTileWidget *> CustomerLogsTabWidget::tiles() const
{
    return m_list ? m_list->findChildren<CustomerProductLogTileWidget *>(Qt::FindDirectChildrenOnly)
                  : QList<CustomerProductLogTileWidget *>();
}

void CustomerLogsTabWidget::restart()
{
    const quint64 generation = ++m_generation;
    m_failure.clear();
    m_logs.clear();
    if (!hasResult()) {
        showState(State::none);
        return;
    }
    showState(State::loading);
    launchDetached(load(generation), QStringLiteral("CustomerLogsTabWidget"), QStringLiteral("logs"));
}

QCoro::Task<void> CustomerLogsTabWidget::load(quint64 generation)
{
    QPointer<CustomerLogsTabWidget> self(this);
    // The reply's orders or quotes, read into their records; none when the request failed.
    std::optional<QList<OrderMatrixOrderRemoteModel>> orders;
    std::optional<QList<QuoteMatrixQuoteRemoteModel>> quotes;
    std::exception_ptr failure;
    try {
        if (m_kind == Kind::orders) {
            const auto stored = OrdersAnalysisController::instance().customerOrdersAnalysis();
            if (!stored)
                co_return;
            const CustomerOrdersDetailAnalysisModel reply = co_await stored->wait();
            QList<OrderMatrixOrderRemoteModel> read;
            for (const QJsonObject &object : reply.orders)
                read.append(OrderMatrixOrderRemoteModel::fromMap(object));
            orders = std::move(read);
        } else {
            const auto stored = QuotesAnalysisController::instance().customerQuotesAnalysis();
            if (!stored)
                co_return;
            const CustomerQuotesDetailAnalysisModel reply = co_await stored->wait();
            QList<QuoteMatrixQuoteRemoteModel> read;
            for (const CustomerAnalysisQuoteSource &source : reply.quotes)
                read.append(QuoteMatrixQuoteRemoteModel::fromMap(source.detail, source.am, source.customer,
                                                                 source.fromCompany, source.products));
            quotes = std::move(read);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != m_generation)
        co_return;
    if (!orders && !quotes) {
        m_failure = CustomerAnalysisPanelWidget::failureMessage(m_kind == Kind::orders
                                                                    ? Tr::constantFailedToFetchTheOrderDetails()
                                                                    : Tr::constantFailedToFetchTheQuoteDetails(),
                                                                failure);
        showState(State::failed);
        co_return;
    }
    if (orders ? orders->isEmpty() : quotes->isEmpty()) {
        showState(State::empty);
        co_return;
    }
    // The grouping works on copies in a worker: the records and the catalog (whose copy shares
    // its bytes), of which it reads the part codes and priorities.
    const ProductsCatalogMap catalog = ProductsController::instance().products();
    QList<CustomerProductLogs::Tile> logs;
    try {
        if (orders) {
            auto group = [copies = std::move(*orders), catalog] {
                return CustomerProductLogs::tiles(
                    CustomerProductLogs::evalProducts(copies, CustomerProductLogs::catalogPriorities(catalog)));
            };
            logs = co_await QtConcurrent::run(std::move(group));
        } else {
            auto group = [copies = std::move(*quotes), catalog] {
                return CustomerProductLogs::tiles(
                    CustomerProductLogs::evalQuoteProducts(copies, CustomerProductLogs::catalogPriorities(catalog)));
            };
            logs = co_await QtConcurrent::run(std::move(group));
        }
    } catch (...) {
        // A grouping that fails shows the search and no tiles.
        logs.clear();
    }
    if (!self || generation != m_generation)
        co_return;
    m_logs = std::move(logs);
    showState(State::logs);
}

void CustomerLogsTabWidget::showState(State state)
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
    case State::none: break;
    case State::loading: {
        // On a scrolling page: the search field's pill, then blocks shaped like the tiles, a title
        // line over two rows of the quotes tile's columns.
        auto *scroll = new QScrollArea(body);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *page = new QWidget(scroll);
        scroll->setWidget(page);
        column->addWidget(scroll);
        auto *blocks = new QVBoxLayout(page);
        blocks->setContentsMargins(12, 10, 12, 0);
        blocks->setSpacing(18);
        auto *search = new VDShimmerBox(kLogsLoaderSearch.height() / 2.0, page);
        search->setFixedSize(kLogsLoaderSearch);
        blocks->addWidget(search, 0, Qt::AlignRight);
        const QList<CustomerProductLogs::Column> columns = CustomerProductLogs::quoteColumns();
        for (int i = 0; i < kLogsLoaderBlocks; ++i) {
            auto *title = new QHBoxLayout();
            auto *code = new VDShimmerBox(4, page);
            code->setFixedHeight(kLogsLoaderTitleHeight);
            title->addWidget(code, 1);
            title->addSpacing(kLogsLoaderTitleGap);
            auto *button = new VDShimmerBox(kLogsLoaderButton.height() / 2.0, page);
            button->setFixedSize(kLogsLoaderButton);
            title->addWidget(button);
            blocks->addLayout(title);
            auto *table = new QGridLayout();
            table->setHorizontalSpacing(8);
            table->setVerticalSpacing(8);
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < columns.size(); ++c) {
                    auto *cell = new VDShimmerBox(kLogsLoaderCellHeight / 2.0, page);
                    cell->setFixedHeight(kLogsLoaderCellHeight);
                    if (columns.at(c).flex == 0)
                        cell->setFixedWidth(kLogsLoaderNumberWidth);
                    table->addWidget(cell, r, c);
                }
            for (int c = 0; c < columns.size(); ++c)
                table->setColumnStretch(c, columns.at(c).flex);
            blocks->addLayout(table);
        }
        blocks->addStretch(1);
        break;
    }
    case State::failed: {
        QPointer<CustomerLogsTabWidget> self(this);
        m_retry = CustomerPanelListParts::addFailure(column, body, m_failure, [self] {
            if (self)
                self->retry();
        });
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
        m_search->setObjectName(QStringLiteral("customerLogsSearch"));
        m_search->setFixedWidth(260);
        m_search->field()->setHintText(Tr::textFieldHintTextSearch());
        m_search->field()->setShowClearButton(true);
        QPointer<CustomerLogsTabWidget> self(this);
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

void CustomerLogsTabWidget::setSearch(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == m_searchValue)
        return;
    m_searchValue = trimmed;
    showTiles();
}

void CustomerLogsTabWidget::showTiles()
{
    if (!m_scroll)
        return;
    // Every search builds the list afresh from the grouped logs; it never groups again.
    auto *list = new QWidget(m_scroll);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(12, 0, 12, 0);
    column->setSpacing(18);
    const std::optional<QString> query = m_searchValue.isEmpty() ? std::nullopt : std::optional(m_searchValue);
    const QList<CustomerProductLogs::Column> columns =
        m_kind == Kind::orders ? CustomerProductLogs::orderColumns() : CustomerProductLogs::quoteColumns();
    QHash<QString, bool> *expanded = m_kind == Kind::orders ? &orderLogsExpanded : &quoteLogsExpanded;
    for (const CustomerProductLogs::Tile &tile : std::as_const(m_logs))
        if (StringAdvancedContains::containsQuery(tile.code, query))
            column->addWidget(new CustomerProductLogTileWidget(tile, columns, expanded, m_searchValue, list));
    column->addStretch(1);
    m_scroll->setWidget(list);
    m_list = list;
}
