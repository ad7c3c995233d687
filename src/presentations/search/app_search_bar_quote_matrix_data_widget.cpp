#include "app_search_bar_quote_matrix_data_widget.h"

#include "global_search_navigation.h"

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

#include <stdexcept>

namespace {

void reopenQuote(const QuoteMatrixQuoteRef &quote)
{
    VDNavigator *root = RootRoutes::rootNavigator().navigator();
    AppController::instance().setSearchOpen(false);
    QPointer<QWidget> context(root ? root->window() : nullptr);
    launchDetached(QuoteMatrixQuoteActions::reopen(context, quote), QStringLiteral("global_search"),
                   QStringLiteral("edit quote"));
}

} // namespace

AppSearchBarQuoteMatrixDataWidget::AppSearchBarQuoteMatrixDataWidget(qreal dialogWidth, QWidget *parent)
    : GlobalSearchMatrixSection(SideBarEnum::quoteMatrix, dialogWidth, parent)
{
}

QString AppSearchBarQuoteMatrixDataWidget::areaTitle() const
{
    return Tr::sidebarTileQuoteMatrix();
}

QString AppSearchBarQuoteMatrixDataWidget::failureText() const
{
    return Tr::constantFailedToLoadTheQuotes();
}

GlobalSearchInfoCard::FailureText AppSearchBarQuoteMatrixDataWidget::cardFailureText() const
{
    return [](const std::exception_ptr &error) { return GlobalSearchInfoContents::failureText(true, error); };
}

void AppSearchBarQuoteMatrixDataWidget::dropCachedList()
{
    QuoteMatrixController::instance().setAllQuotes(std::nullopt);
}

QCoro::Task<QList<GlobalSearchMatrixRow>> AppSearchBarQuoteMatrixDataWidget::loadRows()
{
    QPointer self(this);
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    if (!matrix.allQuotes()) {
        const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
        const std::optional<LoginProfileLocalModel> profile = record ? record->profile : std::nullopt;
        if (profile) {
            const LoginProfileLocalModel who = *profile;
            const QuoteMatrixController::QuoteListResult::Body body = [who] {
                return QuoteMatrixController::instance().getAllQuotes(who);
            };
            matrix.setAllQuotes(QuoteMatrixController::QuoteListResult::start(body));
        } else {
            matrix.setAllQuotes(QuoteMatrixController::QuoteListResult::ready({}));
        }
    }
    const QuoteMatrixController::QuoteListResult pending = *matrix.allQuotes();
    QuoteMatrixQuoteList quotes;
    bool failed = false;
    try {
        quotes = co_await pending.wait();
    } catch (...) {
        failed = true;
    }
    if (failed) {
        // A failed list is not kept: the next opening or the matrix page asks again.
        QuoteMatrixController &again = QuoteMatrixController::instance();
        if (again.allQuotes() && *again.allQuotes() == pending)
            again.setAllQuotes(std::nullopt);
        throw std::runtime_error("quote list failed");
    }
    QList<GlobalSearchMatrixRow> rows;
    if (!self)
        co_return rows;
    m_quotes.clear();
    rows.reserve(quotes.size());
    for (const QuoteMatrixQuoteRef &quote : std::as_const(quotes)) {
        if (!quote)
            continue;
        m_quotes.insert(quote->quoteNo, quote);
        rows.append(GlobalSearchMatrixRows::ofQuote(*quote));
    }
    co_return rows;
}

void AppSearchBarQuoteMatrixDataWidget::afterPick(const GlobalSearchMatrixRow &row, bool pageWasCurrent)
{
    const QuoteMatrixQuoteRef quote = m_quotes.value(row.key);
    if (!quote)
        return;
    const auto preset = [quote] {
        OrdersAnalysisController::instance().setCustomerAnalysisParams(std::nullopt);
        QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
        CustomerAnalysisParamsEntity subject;
        if (quote->customer) {
            subject.customerId = quote->customer->id;
            subject.customerName = quote->customer->name;
            subject.customerType = quote->customer->type;
        }
        subject.country = quote->country;
        quotes.setCustomerAnalysisParams(subject);
        CustomerAnalysisQuoteSource source;
        source.detail =
            QJsonObject{{QStringLiteral("quote_id"), quote->quoteId}, {QStringLiteral("quote_no"), quote->quoteNo}};
        quotes.setSelectedQuote(source);
    };
    GlobalSearchNavigation::openDetail(pageWasCurrent, waits().preset, preset);
}

GlobalSearchInfoCard::Loader AppSearchBarQuoteMatrixDataWidget::detailsLoader()
{
    return [](QString key, bool retry) -> QCoro::Task<std::optional<GlobalSearchInfoContent>> {
        const SharedResult<QuoteMatrixQuoteRef>::Body body = [key] {
            return QuoteMatrixController::instance().getQuoteDetails(key);
        };
        const SharedResult<QuoteMatrixQuoteRef> pending =
            GlobalSearchDetailCaches::instance().quoteDetails(key, retry, body);
        const QuoteMatrixQuoteRef quote = co_await pending.wait();
        if (!quote)
            co_return std::nullopt;
        GlobalSearchInfoContent content = GlobalSearchInfoContents::ofQuote(*quote);
        if (AuthController::instance().accessLevel().quoteTool)
            content.onEdit = [quote] { reopenQuote(quote); };
        co_return content;
    };
}
