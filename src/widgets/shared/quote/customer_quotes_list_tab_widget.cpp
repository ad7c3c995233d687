/*
 * Fills the Quotes tab with one tile for each saved quote, the chosen one first. The base class
 * calls the overrides here: keepQuotes stores the records, fillBody makes either placeholders or
 * an empty scroll area, and present waits, switches to the list and calls buildTiles. A new choice
 * in the quotes controller rebuilds the tiles while the list is showing. The last choice is also
 * kept in shared global state, so it can order the list again after the controller's own choice
 * has been cleared.
 */
#include "customer_quotes_list_tab_widget.h"

#include "controllers/analysis/quotes_analysis_controller.h"
#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "core/reactive.h"
#include "data/models/entities/analysis/customer_analysis_global_variables_data_entity.h"
#include "l10n/text_accessors.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/shared/order/customer_panel_list_parts.h"
#include "widgets/shared/order/customer_panel_tile_column.h"
#include "widgets/shared/order/customer_analysis_panel_widget.h"
#include "widgets/shared/quote/customer_quote_tile_loader_widget.h"
#include "widgets/shared/quote/customer_quote_tile_widget.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <chrono>

namespace {

constexpr int kQuotesListLoaderTiles = 10;
constexpr auto kQuotesListSettleTime = std::chrono::milliseconds(750);

QString quotesListSelectedId(const CustomerAnalysisQuoteSource &selected)
{
    // A choice without this key gives an empty id, which selectedFirst treats as no choice.
    return selected.detail.value(QStringLiteral("quote_id")).toString();
}

} // namespace

CustomerQuotesListTabWidget::CustomerQuotesListTabWidget(QWidget *parent)
    : CustomerPanelListTab(Analysis::quotes, {QStringLiteral("CustomerQuotesListTabWidget"), QStringLiteral("quotes")},
                           parent)
{
    setObjectName(QStringLiteral("customerQuotesListTab"));
    QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
    Reactive::watch<std::optional<CustomerAnalysisQuoteSource>>(
        this, [&quotes] { return quotes.selectedQuote(); },
        [this](const auto &selected) {
            // An emptied choice is ignored on purpose: the end of the flash clears it, and
            // reacting to that would rebuild the tiles again.
            if (state() == State::list && selected)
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
    // For quotes A, B, C the id of B gives B, A, C. An empty id returns the list as it is, even if
    // some quote has an empty id too.
    if (quoteId.isEmpty() || found == quotes.cend())
        return quotes;
    QList<QuoteMatrixQuoteRemoteModel> out{*found};
    // Skipping by id and not by position means that further quotes with the chosen id are left
    // out, so it appears once.
    for (const QuoteMatrixQuoteRemoteModel &quote : quotes)
        if (quote.quoteId != quoteId)
            out.append(quote);
    return out;
}

qsizetype CustomerQuotesListTabWidget::keepQuotes(QList<QuoteMatrixQuoteRemoteModel> quotes)
{
    m_quotes = std::move(quotes);
    return m_quotes.size();
}

QCoro::Task<void> CustomerQuotesListTabWidget::present(quint64 generation)
{
    // The tab can be destroyed while the coroutine is suspended, so the guarded pointer is checked
    // after the wait and before any member is touched.
    QPointer<CustomerQuotesListTabWidget> self(this);
    if (!co_await settled(generation, kQuotesListSettleTime) || !self)
        co_return;
    // Has to come before buildTiles, which returns without doing anything when there is no scroll
    // area from fillBody.
    showState(State::list);
    const std::optional<CustomerAnalysisQuoteSource> selected =
        CustomerAnalysisGlobalVariablesDataEntity::lastSelectedQuote
            ? CustomerAnalysisGlobalVariablesDataEntity::lastSelectedQuote
            : QuotesAnalysisController::instance().selectedQuote();
    buildTiles(selected);
}

void CustomerQuotesListTabWidget::dropBody()
{
    // Forgetting both pointers makes buildTiles return early and tiles() give an empty list until
    // a new body is filled.
    m_scroll = nullptr;
    m_list = nullptr;
}

void CustomerQuotesListTabWidget::fillBody(State state, QVBoxLayout *column, QWidget *body)
{
    if (state == State::loading) {
        // Tile-shaped placeholders on a page of their own, as tall as they need.
        const auto tile = [](QWidget *parent) -> QWidget * { return new CustomerQuoteTileLoaderWidget(parent); };
        column->addWidget(CustomerPanelListParts::loaderPage(body, kQuotesListLoaderTiles, tile));
        return;
    }
    QScrollArea *scroll = BareScrollArea::make(body, BareScrollArea::Trait::noSideways);
    scroll->setObjectName(QStringLiteral("customerQuotesList"));
    column->addWidget(scroll);
    m_scroll = scroll;
}

void CustomerQuotesListTabWidget::buildTiles(const std::optional<CustomerAnalysisQuoteSource> &selected)
{
    if (!m_scroll)
        return;
    QString selectedId;
    if (selected) {
        // Written only for a real choice, so building without one leaves the remembered quote in
        // place.
        CustomerAnalysisGlobalVariablesDataEntity::lastSelectedQuote = selected;
        selectedId = quotesListSelectedId(*selected);
    }
    const int windowWidth = window() ? window()->width() : width();
    const QList<QuoteMatrixQuoteRemoteModel> shown = selectedFirst(m_quotes, selectedId);
    // The factory holds its own copy of the ordered list, so it depends neither on this call's
    // locals nor on m_quotes, which can be cleared.
    m_list = new CustomerPanelTileColumn(m_scroll, int(shown.size()), [shown, windowWidth](int index, QWidget *parent) {
        return new CustomerQuoteTileWidget(shown.at(index), windowWidth, parent);
    });
    // The chosen quote is the first tile, so scrolling to the top brings it into view.
    m_scroll->verticalScrollBar()->setValue(0);
    // The host page's current choice flashes once, matched by its number.
    const std::optional<CustomerAnalysisQuoteSource> current = QuotesAnalysisController::instance().selectedQuote();
    // Only the controller's choice flashes. A quote that comes first merely because it is
    // remembered does not.
    if (!current)
        return;
    const QString number = current->detail.value(QStringLiteral("quote_no")).toString();
    for (CustomerQuoteTileWidget *tile : tiles())
        if (!number.isEmpty() && tile->quote().quoteNo == number) {
            tile->pulse([] {
                // The pulse ends later, when the controller may be gone. find can then return
                // null, and there is nothing left to clear.
                if (auto *quotes = ControllerRegistry::find<QuotesAnalysisController>())
                    quotes->setSelectedQuote(std::nullopt);
            });
            break;
        }
}
