/*
 * Describes to the shared matrix section how quotes are listed, previewed and opened. The source
 * built at the end joins a row maker, a handler for picks and a loader for the details card. A
 * pick prepares the analysis controllers with the quote's customer and the quote itself, while
 * Edit on the card closes the search and reopens the quote.
 */
#include "app_search_bar_quote_matrix_data_widget.h"

#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/global_search/global_search_detail_caches.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "core/detached_task.h"
#include "functions/global_search/global_search_info_content.h"
#include "l10n/text_accessors.h"
#include "widgets/shared/quote/quote_matrix_quote_actions.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/root_routes.h"

#include <QJsonObject>

#include <memory>

#include <stdexcept>

namespace {

// The search is closed before the reopening starts. The window is held in a guarded pointer
// because the detached task may outlive it, and it is null when there is no root navigator.
void reopenQuote(const QuoteMatrixQuoteRef &quote)
{
    VDNavigator *root = RootRoutes::rootNavigator().navigator();
    AppController::instance().setSearchOpen(false);
    QPointer<QWidget> context(root ? root->window() : nullptr);
    launchDetached(QuoteMatrixQuoteActions::reopen(context, quote), QStringLiteral("global_search"),
                   QStringLiteral("edit quote"));
}

// A picked quote opens in the customer's quotes panel of the analysis page.
void presetPickedQuote(const QuoteMatrixQuoteRef &quote)
{
    // Clears the customer of the orders analysis, so that a customer left from an earlier pick
    // there doesn't remain beside the quote's.
    OrdersAnalysisController::instance().setCustomerAnalysisParams(std::nullopt);
    QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
    quotes.setCustomerAnalysisParams(quote->analysisSubject());
    // The selection carries only the quote's id and number, not the quote itself.
    CustomerAnalysisQuoteSource source;
    source.detail =
        QJsonObject{{QStringLiteral("quote_id"), quote->quoteId}, {QStringLiteral("quote_no"), quote->quoteNo}};
    quotes.setSelectedQuote(source);
}

// The quote's card; Edit (reopening it in the quote tool) only for quote-tool users.
GlobalSearchInfoCard::Loader quoteDetailsLoader()
{
    return GlobalSearchMatrixSection::detailsLoader<QuoteMatrixController, QuoteMatrixQuoteRef>(
        &GlobalSearchDetailCaches::quoteDetails, &QuoteMatrixController::getQuoteDetails,
        [](const QuoteMatrixQuoteRef &quote) -> std::optional<GlobalSearchInfoContent> {
            // No quote means no content, which also keeps the dereference below from running on
            // null.
            if (!quote)
                return std::nullopt;
            GlobalSearchInfoContent content = GlobalSearchInfoContents::ofQuote(*quote);
            // The right is checked when the content is built, not when Edit is pressed. The
            // handler keeps its own copy of the quote reference for that later press.
            if (AuthController::instance().accessLevel().quoteTool)
                content.onEdit = [quote] { reopenQuote(quote); };
            return content;
        });
}

} // namespace

GlobalSearchMatrixSection::Source quoteMatrixSearchSource()
{
    GlobalSearchMatrixSection::Source source =
        GlobalSearchMatrixSection::matrixList<QuoteMatrixController, QuoteMatrixQuoteRef>(
            [](const QuoteMatrixQuoteRemoteModel &quote, const QHash<QString, QString> &) {
                return GlobalSearchMatrixRows::ofQuote(quote);
            },
            &presetPickedQuote);
    source.title = &Tr::sidebarTileQuoteMatrix;
    source.failureText = &Tr::constantFailedToLoadTheQuotes;
    source.quotes = true;
    source.cardLoader = quoteDetailsLoader();
    return source;
}
