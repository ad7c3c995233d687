/*
 * Loads, groups, caches and searches the quotes of the quote matrix. List loads pass through
 * fetchQuotes, which waits for the account managers before it asks the repository. Loading and
 * grouping run as local coroutine bodies inside a shared reporting wrapper, while the grouping,
 * bucketing and sorting come from QuoteOrderMatrixLoads. The loads return their results without
 * storing them; listCaches ties each load to the getter and setter of its cache. Date changes and
 * logout empty those caches through the overrides here.
 */
#include "quote_matrix_controller.h"

#include "constants/quote_status_colors.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/root_controller.h"
#include "controllers/quote_order_matrix/quote_order_matrix_list_source_impl.h"
#include "controllers/settings/settings_controller.h"
#include "core/coalesced_change_watch.h"
#include "data/models/remote/params/quote_matrix_params_models.h"
#include "functions/folded_search_query.h"
#include "functions/quote_matrix/quote_matrix_quote_search.h"
#include "l10n/text_accessors.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

const QString kQuoteMatrixLibrary = QStringLiteral("QuoteMatrixController");

// Takes the body by reference, so the caller must keep it alive until the task ends. The callers
// below do so by awaiting the result in the coroutine that owns the body, rather than returning
// the task.
template<class T, class Body>
QCoro::Task<T> quoteMatrixReportingLoad(Body &body, QString context)
{
    return QuoteOrderMatrixLoads::reporting<T>(body, kQuoteMatrixLibrary, std::move(context));
}

// Tells the grouping code how to read a quote. Without a status, statusPasses stays unset and no
// quote is held back by status; with one, the match is exact, so "Open" does not match "open".
DateBucketEngine::RecordAccess<QuoteMatrixQuoteRef> quoteMatrixAccess(const std::optional<QString> &status)
{
    DateBucketEngine::RecordAccess<QuoteMatrixQuoteRef> access;
    access.date = [](const QuoteMatrixQuoteRef &q) { return q->recordDate(); };
    access.accountManager = [](const QuoteMatrixQuoteRef &q) { return q->createdBy; };
    if (status)
        access.statusPasses = [status](const QuoteMatrixQuoteRef &q) { return q->status == status; };
    return access;
}

} // namespace

QuoteMatrixController::QuoteMatrixController()
    : QuoteOrderMatrixAggregateTabs(kQuoteMatrixLibrary, {"product", "company", "country", "am"})
{
}

const QStringList &QuoteMatrixController::tabValues()
{
    static const QStringList tabs = QuoteMatrixTabEnum::values();
    return tabs;
}

// Loads the account managers unless an earlier load finished and the settings still hold some. An
// emptied settings map therefore causes a new load even when the flag is set.
QCoro::Task<void> QuoteMatrixController::ensureAccountManagers()
{
    SettingsController &settings = SettingsController::instance();
    if (m_accountManagersLoaded && !settings.vtxAndChangeAms().isEmpty())
        co_return;
    QPointer<QuoteMatrixController> self(this);
    QPointer<SettingsController> guard(&settings);
    // Copied before the await, because the load may change the map and the merge needs the entries
    // from before it.
    const IdNameList before = settings.vtxAndChangeAms();
    co_await settings.loadVtxAndChangeAms();
    // Either controller can be destroyed during the await, so both are checked before the merge
    // and the flag.
    if (!guard || !self)
        co_return;
    mergeAccountManagers(before);
    // Set last: a load that throws leaves the flag unset, and the next call tries again.
    self->m_accountManagersLoaded = true;
}

// Captions are translated, but the values are fixed English words because they are compared with
// the quote's own status. All carries no value, which turns the status test off.
QList<QuoteMatrixSubTabEntity> QuoteMatrixController::getSubTabList()
{
    return {
        {Tr::buttonAll(), std::nullopt},
        {Tr::constantOpen(), QStringLiteral("Open")},
        {Tr::constantReview(), QStringLiteral("Review")},
        {Tr::constantLost(), QStringLiteral("Lost")},
        {Tr::constantWon(), QStringLiteral("Won")},
        {Tr::constantExpired(), QStringLiteral("Expired")},
    };
}

// Matches the same words as the chips, case included. An unset or unlisted status gives no colour,
// so the caller has to handle none.
std::optional<QColor> QuoteMatrixController::getQuoteStatusColor(const std::optional<QString> &status)
{
    if (!status)
        return std::nullopt;
    if (*status == QLatin1String("Open"))
        return QuoteStatusColors::open();
    if (*status == QLatin1String("Review"))
        return QuoteStatusColors::review();
    if (*status == QLatin1String("Lost"))
        return QuoteStatusColors::lost();
    if (*status == QLatin1String("Won"))
        return QuoteStatusColors::won();
    if (*status == QLatin1String("Expired"))
        return QuoteStatusColors::expired();
    return std::nullopt;
}

QCoro::Task<QuoteMatrixQuoteList> QuoteMatrixController::fetchQuotes(QuoteMatrixTabParamsModel params)
{
    QPointer<QuoteMatrixController> self(this);
    co_await ensureAccountManagers();
    // The repository is a member, so it must not be touched once the controller is gone; the
    // caller then gets an empty list, not an error.
    if (!self)
        co_return QuoteMatrixQuoteList{};
    QuoteMatrixQuoteList quotes = co_await m_repository.getQuotes(std::move(params));
    co_return quotes;
}

QCoro::Task<QuoteMatrixQuoteList> QuoteMatrixController::getAllQuotes(LoginProfileLocalModel profile)
{
    // Captures by reference, which works because the parameters and the body both live in this
    // coroutine's frame until the await below ends.
    auto body = [&]() -> QCoro::Task<QuoteMatrixQuoteList> {
        QPointer<QuoteMatrixController> self(this);
        // Read once, so that all quotes without a date get the same sort key. They sort as if
        // dated at the moment of loading, ahead of quotes with past dates.
        const QDateTime now = QDateTime::currentDateTime();
        const QuoteMatrixTabParamsModel params{QStringLiteral("all"), profile, std::nullopt, std::nullopt};
        QuoteMatrixQuoteList fetched = co_await fetchQuotes(params);
        const std::function<qint64(const QuoteMatrixQuoteRef &)> key = [now](const QuoteMatrixQuoteRef &quote) {
            return quote->recordDate().value_or(now).toMSecsSinceEpoch();
        };
        QuoteMatrixQuoteList sorted = co_await QuoteOrderMatrixLoads::sortedNewestFirst(std::move(fetched), key);
        // Holds the sorted list back for twice resultGap: a gap of 20 ms would mean a 40 ms wait.
        // The gap is read from the controller, so a destroyed one skips the wait and the list is
        // still returned.
        if (self)
            co_await QCoro::sleepFor(self->resultGap * 2);
        co_return sorted;
    };
    auto result = co_await quoteMatrixReportingLoad<QuoteMatrixQuoteList>(body, QStringLiteral("getAllQuotes"));
    co_return result;
}

QCoro::Task<DateGrouped<QuoteMatrixQuoteRef>>
QuoteMatrixController::getInternallyFilteredQuotes(QuoteOrderMatrixFiltersParamsEntity filters,
                                                   std::optional<QuoteMatrixSubTabEntity> chip)
{
    using Grouped = DateGrouped<QuoteMatrixQuoteRef>;
    auto body = [&]() -> QCoro::Task<Grouped> {
        // No chip and the All chip both end up as no status, so either one lets quotes of every
        // status through.
        const std::optional<QString> status = chip ? chip->value : std::nullopt;
        return QuoteOrderMatrixLoads::groupedAfterGaps<QuoteMatrixQuoteRef>(this, filters, m_filteredQuotesData,
                                                                            m_allQuotes, quoteMatrixAccess(status));
    };
    auto result = co_await quoteMatrixReportingLoad<Grouped>(body, QStringLiteral("getInternallyFilteredQuotes"));
    co_return result;
}

QCoro::Task<DateGrouped<QuoteMatrixQuoteRef>>
QuoteMatrixController::getFilteredQuotesData(QuoteOrderMatrixFiltersParamsEntity filters,
                                             LoginProfileLocalModel profile)
{
    using Grouped = DateGrouped<QuoteMatrixQuoteRef>;
    auto body = [&]() -> QCoro::Task<Grouped> {
        // Called with a load plan whose from and to limit the request. The plan's bounds are
        // copied into the request parameters, so the plan need not outlive the call.
        const std::function<QCoro::Task<QuoteMatrixQuoteList>(DateBucketEngine::LoadPlan)> fetch =
            [this, profile](DateBucketEngine::LoadPlan plan) {
                return fetchQuotes(QuoteMatrixTabParamsModel{QStringLiteral("all"), profile, plan.from, plan.to});
            };
        // Buckets go by quoteDate here, whereas grouping of loaded quotes goes by recordDate(). A
        // change to one does not carry over to the other.
        const std::function<std::optional<QDateTime>(const QuoteMatrixQuoteRef &)> loadDate =
            [](const QuoteMatrixQuoteRef &q) { return q->quoteDate; };
        return QuoteOrderMatrixLoads::datedBuckets<QuoteMatrixQuoteRef>(filters, fetch, loadDate);
    };
    auto result = co_await quoteMatrixReportingLoad<Grouped>(body, QStringLiteral("getFilteredQuotesData"));
    co_return result;
}

// The returned function holds its own copies of the repository, tab and profile, so it does not
// refer back to this controller. Unset bounds are passed on unset.
QuoteMatrixController::SpanAsk QuoteMatrixController::otherTabAsk(const QString &tab,
                                                                  const LoginProfileLocalModel &profile) const
{
    return [repository = m_repository, tab, profile](std::optional<QDateTime> from, std::optional<QDateTime> to) {
        return repository.getOtherTabData(QuoteMatrixTabParamsModel{tab, profile, from, to});
    };
}

// Runs without the reporting wrapper, so a failure reaches the caller directly. The cached lists
// still hold the quote until the caller empties them.
QCoro::Task<void> QuoteMatrixController::deleteQuote(QuoteMatrixDeleteQuoteParamsModel params)
{
    co_await m_repository.deleteQuote(std::move(params));
}

QCoro::Task<void> QuoteMatrixController::updateQuoteStatus(QuoteMatrixUpdateQuoteStatusParamsModel params)
{
    co_await m_repository.updateQuoteStatus(std::move(params));
}

// Asks the repository on each call and does not store the quote in the cached lists.
QCoro::Task<QuoteMatrixQuoteRef> QuoteMatrixController::getQuoteDetails(QString quoteNo)
{
    auto body = [&]() -> QCoro::Task<QuoteMatrixQuoteRef> {
        const QuoteMatrixQuoteDetailsParams params{quoteNo};
        QuoteMatrixQuoteRef quote = co_await m_repository.getQuoteDetails(params);
        co_return quote;
    };
    auto result = co_await quoteMatrixReportingLoad<QuoteMatrixQuoteRef>(body, QStringLiteral("getQuoteDetails"));
    co_return result;
}

void QuoteMatrixController::setAllQuotes(std::optional<QuoteListResult> result)
{
    QuoteListResult::replace(m_allQuotes, std::move(result));
}

void QuoteMatrixController::setFilteredQuotesData(std::optional<QuoteGroupedResult> result)
{
    QuoteGroupedResult::replace(m_filteredQuotesData, std::move(result));
}

// The full quote list stays, since it was loaded without date bounds and can be grouped again for
// another selection.
void QuoteMatrixController::dropDateDependentLists()
{
    QuoteOrderMatrixFiltersHolder::dropDateDependentLists();
    QuoteGroupedResult::replace(m_filteredQuotesData);
    dropDatedAggregates();
}

void QuoteMatrixController::logout()
{
    QuoteListResult::replace(m_allQuotes);
    dropAllAggregates();
    // Makes the first quote load after the next login fetch the account managers again, even if
    // the settings still hold some.
    m_accountManagersLoaded = false;
    QuoteOrderMatrixFiltersHolder::logout();
}

QuoteOrderMatrixLoads::ListCaches<QuoteMatrixQuoteRef> QuoteMatrixController::listCaches()
{
    return QuoteOrderMatrixLoads::cachesOf<QuoteMatrixController, QuoteMatrixQuoteRef>(
        &QuoteMatrixController::allQuotes, &QuoteMatrixController::setAllQuotes,
        &QuoteMatrixController::filteredQuotesData, &QuoteMatrixController::setFilteredQuotesData,
        &QuoteMatrixController::getAllQuotes, &QuoteMatrixController::getFilteredQuotesData,
        &QuoteMatrixController::getInternallyFilteredQuotes,
        [](const QuoteMatrixQuoteRef &row) { return QuoteMatrixQuoteSearch::searchTexts(*row); });
}

// The text belongs to the filters controller of the quote matrix section, so this binding follows
// it directly and no second copy has to be kept in step.
QBindable<std::optional<QString>> QuoteMatrixController::bindableSearchText()
{
    return QBindable<std::optional<QString>>(
        FiltersController::instance(SideBarSections::name(SideBarEnum::quoteMatrix)).bindableSearchText());
}

std::function<bool(const QuoteMatrixQuoteRef &)> QuoteMatrixController::searchTest(const QString &query) const
{
    return [query](const QuoteMatrixQuoteRef &q) { return QuoteMatrixQuoteSearch::matches(*q, query); };
}

// Folds the query once and reuses it for each row's prepared texts. A query that cannot be folded
// falls back to the plain match on the quote itself, ignoring those texts.
QuoteMatrixController::FoldedTest QuoteMatrixController::foldedSearchTest(const QString &query) const
{
    const FoldedSearchQuery folded(query, QuoteMatrixQuoteSearch::amountSearchQuery(query));
    if (!folded.usable())
        return [query](const QuoteMatrixQuoteRef &q, const FoldedSearchTexts &) {
            return QuoteMatrixQuoteSearch::matches(*q, query);
        };
    return [folded](const QuoteMatrixQuoteRef &, const FoldedSearchTexts &texts) { return folded.matches(texts); };
}

// Builds both queries exactly as foldedSearchTest does, amount form included. If the two methods
// differed, the answer would describe another test than the one applied to the rows.
bool QuoteMatrixController::searchNarrows(const QString &earlier, const QString &query) const
{
    return FoldedSearchQuery(query, QuoteMatrixQuoteSearch::amountSearchQuery(query))
        .narrows(FoldedSearchQuery(earlier, QuoteMatrixQuoteSearch::amountSearchQuery(earlier)));
}

// Creates the list source's members for quotes here, where its implementation header is included,
// so that code seeing only the declaration can link against them.
template class QuoteOrderMatrixListSource<QuoteMatrixController, QuoteMatrixQuoteRef>;
