#include "customer_quotes_list_tab_widget.h"

#include "controllers/analysis/quotes_analysis_controller.h"
#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "data/models/entities/analysis/customer_analysis_global_variables_data_entity.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/shared/order/customer_panel_list_parts.h"
#include "widgets/shared/order/customer_panel_tile_column.h"
#include "widgets/shared/order/customer_analysis_panel_widget.h"
#include "widgets/shared/quote/customer_quote_tile_loader_widget.h"
#include "widgets/shared/quote/customer_quote_tile_widget.h"

#include <QCoroTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <chrono>

namespace {

constexpr int kQuotesListLoaderTiles = 10;
constexpr auto kQuotesListSettleTime = std::chrono::milliseconds(750);

QString quotesListSelectedId(const CustomerAnalysisQuoteSource &selected)
{
    return selected.detail.value(QStringLiteral("quote_id")).toString();
}

} // namespace

CustomerQuotesListTabWidget::CustomerQuotesListTabWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("customerQuotesListTab"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
    Reactive::watch<std::optional<QuotesAnalysisController::CustomerAnalysis>>(
        this, [&quotes] { return quotes.customerQuotesAnalysis(); }, [this](const auto &) { restart(); }, false);
    Reactive::watch<std::optional<CustomerAnalysisQuoteSource>>(
        this, [&quotes] { return quotes.selectedQuote(); },
        [this](const auto &selected) {
            if (m_state == State::list && selected)
                buildTiles(selected);
        },
        false);
    restart();
}

QList<CustomerQuoteTileWidget *> CustomerQuotesListTabWidget::tiles() const
{
    return m_list ? m_list->findChildren<CustomerQuoteTileWidget *>(Qt::FindDirectChildrenOnly)
                  : QList<CustomerQuoteTileWidget *>();
}

QList<QuoteMatrixQuoteRemoteModel>
CustomerQuotesListTabWidget::selectedFirst(const QList<QuoteMatrixQuoteRemoteModel> &quotes, const QString &quoteId)
{
    const auto found =
        std::find_if(quotes.cbegin(), quotes.cend(), [&quoteId](const auto &q) { return q.quoteId == quoteId; });
    if (quoteId.isEmpty() || found == quotes.cend())
        return quotes;
    QList<QuoteMatrixQuoteRemoteModel> out{*found};
    for (const QuoteMatrixQuoteRemoteModel &quote : quotes)
        if (quote.quoteId != quoteId)
            out.append(quote);
    return out;
}

void CustomerQuotesListTabWidget::restart()
{
    const quint64 generation = ++m_generation;
    m_quotes.clear();
    m_failure.clear();
    if (!QuotesAnalysisController::instance().customerQuotesAnalysis()) {
        showState(State::none);
        return;
    }
    showState(State::loading);
    launchDetached(load(generation), QStringLiteral("CustomerQuotesListTabWidget"), QStringLiteral("quotes"));
}

QCoro::Task<void> CustomerQuotesListTabWidget::load(quint64 generation)
{
    QPointer<CustomerQuotesListTabWidget> self(this);
    const std::optional<QuotesAnalysisController::CustomerAnalysis> stored =
        QuotesAnalysisController::instance().customerQuotesAnalysis();
    if (!stored)
        co_return;
    std::optional<QList<QuoteMatrixQuoteRemoteModel>> quotes;
    std::exception_ptr failure;
    try {
        const CustomerQuotesDetailAnalysisModel reply = co_await stored->wait();
        QList<QuoteMatrixQuoteRemoteModel> read;
        for (const CustomerAnalysisQuoteSource &source : reply.quotes)
            read.append(QuoteMatrixQuoteRemoteModel::fromMap(source.detail, source.am, source.customer,
                                                             source.fromCompany, source.products));
        quotes = std::move(read);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != m_generation)
        co_return;
    if (!quotes) {
        m_failure = CustomerAnalysisPanelWidget::failureMessage(Tr::constantFailedToFetchTheQuoteDetails(), failure);
        showState(State::failed);
        co_return;
    }
    if (quotes->isEmpty()) {
        showState(State::empty);
        co_return;
    }
    m_quotes = std::move(*quotes);
    co_await QCoro::sleepFor(kQuotesListSettleTime);
    if (!self || generation != m_generation)
        co_return;
    showState(State::list);
    const std::optional<CustomerAnalysisQuoteSource> selected =
        CustomerAnalysisGlobalVariablesDataEntity::lastSelectedQuote
            ? CustomerAnalysisGlobalVariablesDataEntity::lastSelectedQuote
            : QuotesAnalysisController::instance().selectedQuote();
    buildTiles(selected);
}

void CustomerQuotesListTabWidget::showState(State state)
{
    m_state = state;
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_retry = nullptr;
    m_scroll = nullptr;
    m_list = nullptr;
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    switch (state) {
    case State::none: break;
    case State::loading: {
        // Tile-shaped placeholders on a page of their own, as tall as they need.
        const auto tile = [](QWidget *parent) -> QWidget * { return new CustomerQuoteTileLoaderWidget(parent); };
        column->addWidget(CustomerPanelListParts::loaderPage(body, kQuotesListLoaderTiles, tile));
        break;
    }
    case State::failed: {
        const auto refresh = [] { QuotesAnalysisController::instance().refreshCustomerQuotesAnalysis(); };
        auto *retry = CustomerPanelListParts::addFailure(column, body, m_failure, refresh);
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
    case State::list: {
        auto *scroll = new QScrollArea(body);
        scroll->setObjectName(QStringLiteral("customerQuotesList"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        column->addWidget(scroll);
        m_scroll = scroll;
        break;
    }
    }
    m_column->addWidget(body);
    body->show();
    m_body = body;
}

void CustomerQuotesListTabWidget::buildTiles(const std::optional<CustomerAnalysisQuoteSource> &selected)
{
    if (!m_scroll)
        return;
    QString selectedId;
    if (selected) {
        CustomerAnalysisGlobalVariablesDataEntity::lastSelectedQuote = selected;
        selectedId = quotesListSelectedId(*selected);
    }
    const int windowWidth = window() ? window()->width() : width();
    const QList<QuoteMatrixQuoteRemoteModel> shown = selectedFirst(m_quotes, selectedId);
    m_list = new CustomerPanelTileColumn(m_scroll, int(shown.size()), [shown, windowWidth](int index, QWidget *parent) {
        return new CustomerQuoteTileWidget(shown.at(index), windowWidth, parent);
    });
    m_scroll->verticalScrollBar()->setValue(0);
    // The host page's current choice flashes once, matched by its number.
    const std::optional<CustomerAnalysisQuoteSource> current = QuotesAnalysisController::instance().selectedQuote();
    if (!current)
        return;
    const QString number = current->detail.value(QStringLiteral("quote_no")).toString();
    for (CustomerQuoteTileWidget *tile : tiles())
        if (!number.isEmpty() && tile->quote().quoteNo == number) {
            tile->pulse([] {
                if (auto *quotes = ControllerRegistry::find<QuotesAnalysisController>())
                    quotes->setSelectedQuote(std::nullopt);
            });
            break;
        }
}
