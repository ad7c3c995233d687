#include "quote_matrix_controller.h"

#include "constants/quote_status_colors.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/failure_report.h"
#include "data/models/remote/params/quote_matrix_params_models.h"
#include "functions/utils_texts.h"
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <numeric>

namespace {

const QString kQuoteMatrixLibrary = QStringLiteral("QuoteMatrixController");

// Runs a load; a failure outside the AppException family goes to the global error handler
// before it is passed on.
template<class T, class Body>
QCoro::Task<T> quoteMatrixReportingLoad(Body &body, QString context)
{
    std::exception_ptr error;
    try {
        T result = co_await body();
        co_return result;
    } catch (...) {
        error = std::current_exception();
    }
    if (!isAppException(error))
        reportUnexpectedError(error, kQuoteMatrixLibrary, context);
    std::rethrow_exception(error);
}

// Positions of `keys` with the largest key first.
QList<int> quoteMatrixNewestFirst(const QList<qint64> &keys)
{
    QList<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&keys](int a, int b) { return keys.at(a) > keys.at(b); });
    return order;
}

DateBucketEngine::RecordAccess<QuoteMatrixQuoteRef> quoteMatrixAccess(const std::optional<QString> &status)
{
    DateBucketEngine::RecordAccess<QuoteMatrixQuoteRef> access;
    access.date = [](const QuoteMatrixQuoteRef &q) { return q->recordDate(); };
    access.accountManager = [](const QuoteMatrixQuoteRef &q) { return q->createdBy; };
    if (status)
        access.statusPasses = [status](const QuoteMatrixQuoteRef &q) { return q->status == status; };
    return access;
}

QuoteOrderMatrixDateSelection::Values quoteMatrixSelectionOf(const QuoteOrderMatrixFiltersParamsEntity &filters)
{
    return filters.datePickerController ? filters.datePickerController->values() : QuoteOrderMatrixDateSelection::Values{};
}

} // namespace

const QStringList &QuoteMatrixController::tabValues()
{
    static const QStringList tabs = QuoteMatrixTabEnum::values();
    return tabs;
}

QCoro::Task<void> QuoteMatrixController::ensureAccountManagers()
{
    SettingsController &settings = SettingsController::instance();
    if (m_accountManagersLoaded && !settings.vtxAndChangeAms.isEmpty())
        co_return;
    QPointer<QuoteMatrixController> self(this);
    QPointer<SettingsController> guard(&settings);
    const IdNameList before = settings.vtxAndChangeAms;
    co_await settings.loadVtxAndChangeAms();
    if (!guard || !self)
        co_return;
    mergeAccountManagers(before);
    self->m_accountManagersLoaded = true;
}

QList<QuoteMatrixSubTabEntity> QuoteMatrixController::getSubTabList(const AppLocalizations *l10n)
{
    return {
        {VTX_L10N(l10n, buttonAll, "All"), std::nullopt},
        {VTX_L10N(l10n, constantOpen, "Open"), QStringLiteral("Open")},
        {VTX_L10N(l10n, constantReview, "Review"), QStringLiteral("Review")},
        {VTX_L10N(l10n, constantLost, "Lost"), QStringLiteral("Lost")},
        {VTX_L10N(l10n, constantWon, "Won"), QStringLiteral("Won")},
        {VTX_L10N(l10n, constantExpired, "Expired"), QStringLiteral("Expired")},
    };
}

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
    if (!self)
        co_return QuoteMatrixQuoteList{};
    QuoteMatrixQuoteList quotes = co_await m_repository.getQuotes(std::move(params));
    co_return quotes;
}

QCoro::Task<QuoteMatrixQuoteList> QuoteMatrixController::getAllQuotes(LoginProfileLocalModel profile)
{
    auto body = [&]() -> QCoro::Task<QuoteMatrixQuoteList> {
        QPointer<QuoteMatrixController> self(this);
        const QDateTime now = QDateTime::currentDateTime();
        const QuoteMatrixTabParamsModel params{QStringLiteral("all"), profile, std::nullopt, std::nullopt};
        const QuoteMatrixQuoteList fetched = co_await fetchQuotes(params);
        QList<qint64> keys;
        keys.reserve(fetched.size());
        for (const QuoteMatrixQuoteRef &quote : fetched)
            keys.append(quote->recordDate().value_or(now).toMSecsSinceEpoch());
        QFuture<QList<int>> sorting = QtConcurrent::run(&quoteMatrixNewestFirst, keys);
        const QList<int> order = co_await sorting;
        QuoteMatrixQuoteList sorted;
        sorted.reserve(order.size());
        for (int index : order)
            sorted.append(fetched.at(index));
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
        QPointer<QuoteMatrixController> self(this);
        const QDateTime now = QDateTime::currentDateTime();
        DateBucketEngine::Options options;
        options.view = filters.viewPicker;
        options.selectedAms = filters.selectedAms;
        options.now = now;
        QuoteMatrixQuoteList input;
        if (filters.isFilteringDates()) {
            Grouped loaded;
            if (const std::optional<QuoteGroupedResult> pending = m_filteredQuotesData)
                loaded = co_await pending->wait();
            for (const auto &bucket : loaded)
                input += bucket.records;
            options.selectionRanges = DateBucketEngine::rangesOf(loaded);
        } else if (const std::optional<QuoteListResult> pending = m_allQuotes) {
            input = co_await pending->wait();
        }
        const std::optional<QString> status = chip ? chip->value : std::nullopt;
        Grouped grouped =
            co_await DateBucketEngine::groupRecords<QuoteMatrixQuoteRef>(input, quoteMatrixAccess(status), options);
        if (self)
            co_await QCoro::sleepFor(self->resultGap);
        if (self)
            co_await QCoro::sleepFor(self->resultGap);
        co_return grouped;
    };
    auto result = co_await quoteMatrixReportingLoad<Grouped>(body, QStringLiteral("getInternallyFilteredQuotes"));
    co_return result;
}

QCoro::Task<DateGrouped<QuoteMatrixQuoteRef>>
QuoteMatrixController::getFilteredQuotesData(QuoteOrderMatrixFiltersParamsEntity filters, LoginProfileLocalModel profile)
{
    using Grouped = DateGrouped<QuoteMatrixQuoteRef>;
    auto body = [&]() -> QCoro::Task<Grouped> {
        const DateBucketEngine::LoadPlan plan = DateBucketEngine::planLoad(quoteMatrixSelectionOf(filters));
        if (plan.empty)
            co_return Grouped{};
        const QuoteMatrixTabParamsModel params{QStringLiteral("all"), profile, plan.from, plan.to};
        const QuoteMatrixQuoteList fetched = co_await fetchQuotes(params);
        const std::function<std::optional<QDateTime>(const QuoteMatrixQuoteRef &)> loadDate =
            [](const QuoteMatrixQuoteRef &q) { return q->quoteDate; };
        co_return DateBucketEngine::bucketLoaded<QuoteMatrixQuoteRef>(plan, fetched, loadDate);
    };
    auto result = co_await quoteMatrixReportingLoad<Grouped>(body, QStringLiteral("getFilteredQuotesData"));
    co_return result;
}

QCoro::Task<QuoteMatrixController::OtherRows> QuoteMatrixController::getOtherTabData(QString tab,
                                                                                     LoginProfileLocalModel profile)
{
    auto body = [&]() -> QCoro::Task<OtherRows> {
        const QuoteMatrixTabParamsModel params{tab, profile, std::nullopt, std::nullopt};
        OtherRows rows = co_await m_repository.getOtherTabData(params);
        co_return rows;
    };
    auto result = co_await quoteMatrixReportingLoad<OtherRows>(body, QStringLiteral("getOtherTabData"));
    co_return result;
}

QCoro::Task<DateGrouped<QuoteMatrixOtherDataRemoteModel>>
QuoteMatrixController::getFilteredOtherTabData(QString tab, QuoteOrderMatrixFiltersParamsEntity filters,
                                               LoginProfileLocalModel profile)
{
    using Grouped = DateGrouped<QuoteMatrixOtherDataRemoteModel>;
    auto body = [&]() -> QCoro::Task<Grouped> {
        const QList<DateRange> spans = DateBucketEngine::aggregateRanges(quoteMatrixSelectionOf(filters));
        auto grouped = std::make_shared<Grouped>();
        QList<SharedTask::Body> requests;
        for (const DateRange &span : spans) {
            const qsizetype position = grouped->size();
            grouped->append({span, {}});
            const QuoteMatrixTabParamsModel params{tab, profile, span.startDate, span.endDate};
            const QuoteMatrixRemoteRepository repository = m_repository;
            requests.append([grouped, position, params, repository]() -> QCoro::Task<void> {
                OtherRows rows = co_await repository.getOtherTabData(params);
                (*grouped)[position].records = std::move(rows);
            });
        }
        co_await SharedTask::waitAll(requests);
        co_return *grouped;
    };
    auto result = co_await quoteMatrixReportingLoad<Grouped>(body, QStringLiteral("getFilteredOtherTabData"));
    co_return result;
}

QCoro::Task<void> QuoteMatrixController::deleteQuote(QuoteMatrixDeleteQuoteParamsModel params)
{
    co_await m_repository.deleteQuote(std::move(params));
}

QCoro::Task<void> QuoteMatrixController::updateQuoteStatus(QuoteMatrixUpdateQuoteStatusParamsModel params)
{
    co_await m_repository.updateQuoteStatus(std::move(params));
}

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

int QuoteMatrixController::aggregateIndex(const QString &tab)
{
    static const QStringList aggregates{QStringLiteral("product"), QStringLiteral("company"), QStringLiteral("country"),
                                        QStringLiteral("am")};
    return int(aggregates.indexOf(tab));
}

std::optional<QuoteMatrixController::OtherRowsResult> QuoteMatrixController::otherTabData(const QString &tab) const
{
    const int index = aggregateIndex(tab);
    return index < 0 ? std::nullopt : m_otherTabData.at(index);
}

void QuoteMatrixController::setOtherTabData(const QString &tab, std::optional<OtherRowsResult> result)
{
    const int index = aggregateIndex(tab);
    if (index >= 0)
        m_otherTabData.at(index) = std::move(result);
}

std::optional<QuoteMatrixController::OtherGroupedResult>
QuoteMatrixController::filteredOtherTabData(const QString &tab) const
{
    const int index = aggregateIndex(tab);
    return index < 0 ? std::nullopt : m_filteredOtherTabData.at(index);
}

void QuoteMatrixController::setFilteredOtherTabData(const QString &tab, std::optional<OtherGroupedResult> result)
{
    const int index = aggregateIndex(tab);
    if (index >= 0)
        m_filteredOtherTabData.at(index) = std::move(result);
}

void QuoteMatrixController::dropDateDependentLists()
{
    QuoteOrderMatrixFiltersHolder::dropDateDependentLists();
    m_filteredQuotesData.reset();
    for (auto &result : m_filteredOtherTabData)
        result.reset();
}

void QuoteMatrixController::logout()
{
    m_allQuotes.reset();
    for (auto &result : m_otherTabData)
        result.reset();
    m_accountManagersLoaded = false;
    QuoteOrderMatrixFiltersHolder::logout();
}
