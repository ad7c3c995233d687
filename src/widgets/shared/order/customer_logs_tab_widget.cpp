/*
 * Groups a customer's order or quote records by product and shows them as searchable tiles.
 * Records arrive through keepOrders() or keepQuotes(), present() hands them to a worker, and the
 * result lands in m_logs. fillLogs() builds the search field and an empty scroll area, which
 * showTiles() fills from m_logs, again after each changed search. The generation given to
 * present() ties a result to its load, so a late one is dropped.
 */
#include "customer_logs_tab_widget.h"

#include "constants/app_type_scale.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/products_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/root_controller.h"
#include "core/app_exception.h"
#include "core/app_workers.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "functions/string_advanced_contains.h"
#include "l10n/text_accessors.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/shared/order/customer_analysis_panel_widget.h"
#include "widgets/shared/order/customer_panel_list_parts.h"
#include "widgets/shared/order/customer_product_log_tile_widget.h"
#include "widgets/base/shared/vd_value.h"

#include <QCoroFuture>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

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

CustomerLogsTabWidget::CustomerLogsTabWidget(Kind kind, QWidget *parent)
    : CustomerPanelListTab(kind == Kind::orders ? Analysis::orders : Analysis::quotes,
                           {QStringLiteral("CustomerLogsTabWidget"), QStringLiteral("logs")}, parent),
      m_kind(kind)
{
    setObjectName(kind == Kind::orders ? QStringLiteral("customerOrdersLogsTab")
                                       : QStringLiteral("customerQuotesLogsTab"));
    // The object is already a CustomerLogsTabWidget here, so virtual calls made during the restart
    // reach the overrides below. From the base constructor they would not.
    restart();
}

QList<CustomerProductLogTileWidget *> CustomerLogsTabWidget::tiles() const
{
    // showTiles() makes the tiles direct children of m_list in display order, so a direct search
    // finds them without looking inside each tile. Before the first list there is nothing to
    // search and the result is empty.
    return m_list ? m_list->findChildren<CustomerProductLogTileWidget *>(Qt::FindDirectChildrenOnly)
                  : QList<CustomerProductLogTileWidget *>();
}

void CustomerLogsTabWidget::clearRecords()
{
    m_readOrders.clear();
    m_readQuotes.clear();
    m_logs.clear();
}

qsizetype CustomerLogsTabWidget::keepOrders(QList<OrderMatrixOrderRemoteModel> orders)
{
    // The size is read from the member because the parameter has been moved from.
    m_readOrders = std::move(orders);
    return m_readOrders.size();
}

qsizetype CustomerLogsTabWidget::keepQuotes(QList<QuoteMatrixQuoteRemoteModel> quotes)
{
    m_readQuotes = std::move(quotes);
    return m_readQuotes.size();
}

QCoro::Task<void> CustomerLogsTabWidget::present(quint64 generation)
{
    // The tab can be destroyed while the worker runs. After each co_await this guard has to be
    // tested before a member is touched.
    QPointer<CustomerLogsTabWidget> self(this);
    // The grouping works on copies in a worker: the records and the catalog (whose copy shares
    // its bytes), of which it reads the part codes and priorities.
    const ProductsCatalogMap catalog = ProductsController::instance().products();
    QList<CustomerProductLogs::Tile> logs;
    try {
        if (m_kind == Kind::orders) {
            // The exchange moves the records into the job and leaves the member empty, so the
            // worker shares nothing with the widget. A second present() without newly kept records
            // would therefore group an empty list.
            auto group = [copies = std::exchange(m_readOrders, {}), catalog] {
                return CustomerProductLogs::tiles(
                    CustomerProductLogs::evalProducts(copies, CustomerProductLogs::catalogPriorities(catalog)));
            };
            logs = co_await AppWorkers::run(std::move(group));
        } else {
            auto group = [copies = std::exchange(m_readQuotes, {}), catalog] {
                return CustomerProductLogs::tiles(
                    CustomerProductLogs::evalQuoteProducts(copies, CustomerProductLogs::catalogPriorities(catalog)));
            };
            logs = co_await AppWorkers::run(std::move(group));
        }
    } catch (...) {
        // A grouping that fails shows the search and no tiles.
        logs.clear();
    }
    // The guard is tested first because isCurrent() is itself a member call. Members are written
    // only past this point, so an outdated grouping cannot replace the logs of a newer load.
    if (!self || !isCurrent(generation))
        co_return;
    // The logs are stored before the state changes, because bodyShown() builds the tiles from
    // them.
    m_logs = std::move(logs);
    showState(State::logs);
}

void CustomerLogsTabWidget::dropBody()
{
    // With m_scroll null, showTiles() returns at once, so a search that arrives between two bodies
    // builds nothing. m_search is a plain pointer and would not turn null by itself when its
    // widget goes.
    m_scroll = nullptr;
    m_list = nullptr;
    m_search = nullptr;
}

void CustomerLogsTabWidget::fillBody(State state, QVBoxLayout *column, QWidget *body)
{
    if (state == State::loading)
        fillLoading(column, body);
    else
        fillLogs(column, body);
}

void CustomerLogsTabWidget::bodyShown(State state)
{
    // fillLogs() leaves the scroll area empty; the tiles go in here, once the body is up.
    if (state == State::logs)
        showTiles();
}

void CustomerLogsTabWidget::fillLoading(QVBoxLayout *column, QWidget *body)
{
    // A title line over two rows of the quotes tile's columns in each block.
    QScrollArea *scroll = BareScrollArea::make(body, BareScrollArea::Trait::noSideways);
    auto *page = new QWidget(scroll);
    scroll->setWidget(page);
    column->addWidget(scroll);
    auto *blocks = new QVBoxLayout(page);
    blocks->setContentsMargins(12, 10, 12, 0);
    blocks->setSpacing(18);
    // Half the height is passed as the corner value: 34 / 2.0 = 17, which rounds the ends fully.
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
                // A column with flex 0 gets a fixed width of 50 and, in the loop below, a stretch
                // of 0, so it does not grow. The other columns share the remaining width in
                // proportion to their flex.
                if (columns.at(c).flex == 0)
                    cell->setFixedWidth(kLogsLoaderNumberWidth);
                table->addWidget(cell, r, c);
            }
        for (int c = 0; c < columns.size(); ++c)
            table->setColumnStretch(c, columns.at(c).flex);
        blocks->addLayout(table);
    }
    blocks->addStretch(1);
}

void CustomerLogsTabWidget::fillLogs(QVBoxLayout *column, QWidget *body)
{
    // A new body searches from nothing.
    m_searchValue.clear();
    delete m_searchText;
    m_searchText = new VDTextController(QString(), body);
    // On the quote tool page the working quote's codes are offered.
    QList<VDDropDownTileDataEntity> suggestions;
    // The codes are collected once for each body, so lines added to the quote later are not
    // offered until the body is filled again. A code that stands on two lines is listed twice.
    if (RootController::instance().sideBarEnum() == SideBarEnum::quoteTool) {
        if (const QuoteToolController *quote = QuoteToolController::current())
            for (const QuoteSingleProductModel &line : quote->products()) {
                VDDropDownTileDataEntity entry;
                entry.title = line.partcode;
                entry.value = line.partcode;
                suggestions.append(entry);
            }
    }
    m_search = new VDSuggestionTextField(m_searchText, VDSuggestionTextField::clickable(std::move(suggestions)), body);
    m_search->setObjectName(QStringLiteral("customerLogsSearch"));
    m_search->setFixedWidth(260);
    m_search->field()->setHintText(Tr::textFieldHintTextSearch());
    m_search->field()->setShowClearButton(true);
    QPointer<CustomerLogsTabWidget> self(this);
    // The callbacks belong to the search field, so each checks that the tab still exists before it
    // calls into it.
    VDSuggestionTextField::Callbacks callbacks;
    callbacks.onChanged = [self](const QString &text) {
        if (self)
            self->setSearch(text);
    };
    callbacks.onSelected = [self](const QVariant &value) {
        if (!self)
            return;
        // If setting the text also reports a change, the setSearch() that follows finds the same
        // value and returns without a second rebuild.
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
    QScrollArea *scroll = BareScrollArea::make(body, BareScrollArea::Trait::noSideways);
    column->addWidget(scroll, 1);
    m_scroll = scroll;
}

void CustomerLogsTabWidget::setSearch(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Stores the trimmed text and goes on only when it differs from the last one. Typing a space
    // after \"AB\" still gives \"AB\", so the tiles are not rebuilt.
    if (!VDValue::replaced(m_searchValue, trimmed))
        return;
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
    // No query at all, rather than an empty one, stands for showing every tile.
    const std::optional<QString> query = m_searchValue.isEmpty() ? std::nullopt : std::optional(m_searchValue);
    const QList<CustomerProductLogs::Column> columns =
        m_kind == Kind::orders ? CustomerProductLogs::orderColumns() : CustomerProductLogs::quoteColumns();
    // The tiles get a pointer to a static map, which outlives them. A tile opened before a search
    // is therefore still open when the next list is built, and orders and quotes do not mix their
    // keys.
    QHash<QString, bool> *expanded = m_kind == Kind::orders ? &orderLogsExpanded : &quoteLogsExpanded;
    for (const CustomerProductLogs::Tile &tile : std::as_const(m_logs))
        if (StringAdvancedContains::containsQuery(tile.code, query))
            column->addWidget(new CustomerProductLogTileWidget(tile, columns, expanded, m_searchValue, list));
    column->addStretch(1);
    // QScrollArea deletes its previous widget here, and the old tiles go with it. Pointers taken
    // from tiles() are invalid after each rebuild.
    m_scroll->setWidget(list);
    m_list = list;
}
