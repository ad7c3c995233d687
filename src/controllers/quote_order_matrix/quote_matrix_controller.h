#pragma once

#include "controllers/quote_order_matrix/quote_order_matrix_aggregate_tabs.h"
#include "controllers/quote_order_matrix/quote_order_matrix_filters_holder.h"
#include "controllers/quote_order_matrix/quote_order_matrix_list_source.h"
#include "controllers/quote_order_matrix/quote_order_matrix_loads.h"
#include "core/controller_registry.h"
#include "core/shared_result.h"
#include "data/models/local/login_profile_local_model.h"
#include "data/repositories/remote/quote_matrix/quote_matrix_remote_repository.h"
#include "functions/quote_order_matrix/date_bucket_engine.h"

#include <QColor>
#include <QCoroTask>

#include <array>
#include <chrono>
#include <optional>

struct QuoteMatrixDeleteQuoteParamsModel;
struct QuoteMatrixUpdateQuoteStatusParamsModel;

// The quote matrix's state for the whole process: its filters and status chip (in the holder),
// and each tab's cached pending result, without and with a date selection. A result of none is
// not loaded: the first view that needs it starts the load and stores it here; every other view
// waits on the same one. Whoever empties a result inverts the refresh flag afterwards.
//
// Loads pass an AppException on unchanged and hand any other failure to the global error
// handler first; the action wrappers pass every failure on unchanged.
class QuoteMatrixController final : public QuoteOrderMatrixFiltersHolder,
                                    public QuoteOrderMatrixListSource<QuoteMatrixController, QuoteMatrixQuoteRef>,
                                    public QuoteOrderMatrixAggregateTabs<QuoteMatrixOtherDataRemoteModel, 4> {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(QuoteMatrixController)
public:
    using QuoteListResult = SharedResult<QuoteMatrixQuoteList>;
    using QuoteGroupedResult = SharedResult<DateGrouped<QuoteMatrixQuoteRef>>;

    QuoteMatrixController();

    // "all", "product", "company", "country", "am".
    [[nodiscard]] static const QStringList &tabValues();
    [[nodiscard]] QStringList tabNames() const override { return tabValues(); }
    // The Quotes tab and the product, company, country and am tabs.
    [[nodiscard]] QStringList dateDependentTabs() const override { return tabValues(); }

    // The account managers of the settings: the ids they lack are taken from the matrix's own
    // list (asked for once per sign-in, and whenever the map is empty), kept in name order.
    QCoro::Task<void> ensureAccountManagers();

    // All, Open, Review, Lost, Won, Expired; captions from the catalog, else English.
    [[nodiscard]] static QList<QuoteMatrixSubTabEntity> getSubTabList();
    // The colour of one of the five statuses, matched exactly; none for anything else.
    [[nodiscard]] static std::optional<QColor> getQuoteStatusColor(const std::optional<QString> &status);

    // Every quote of the user, newest first by quote date, else creation date, else the moment
    // the load began.
    QCoro::Task<QuoteMatrixQuoteList> getAllQuotes(LoginProfileLocalModel profile);
    // The loaded quotes (allQuotes, or the date-loaded buckets under a date selection) grouped by
    // the view or the selected dates, narrowed by account managers and the chip's status.
    QCoro::Task<DateGrouped<QuoteMatrixQuoteRef>>
    getInternallyFilteredQuotes(QuoteOrderMatrixFiltersParamsEntity filters,
                                std::optional<QuoteMatrixSubTabEntity> chip);
    // The quotes of the selected dates, one bucket per selected day or range, oldest first.
    QCoro::Task<DateGrouped<QuoteMatrixQuoteRef>> getFilteredQuotesData(QuoteOrderMatrixFiltersParamsEntity filters,
                                                                        LoginProfileLocalModel profile);

    QCoro::Task<void> deleteQuote(QuoteMatrixDeleteQuoteParamsModel params);
    QCoro::Task<void> updateQuoteStatus(QuoteMatrixUpdateQuoteStatusParamsModel params);
    // The quote with its lines.
    QCoro::Task<QuoteMatrixQuoteRef> getQuoteDetails(QString quoteNo);

    // The first tab's cached results and loads, reaching the controller through instance().
    [[nodiscard]] static QuoteOrderMatrixLoads::ListCaches<QuoteMatrixQuoteRef> listCaches();
    // The cached results. Setting one changes nothing else; callers invert refresh afterwards.
    [[nodiscard]] const std::optional<QuoteListResult> &allQuotes() const { return m_allQuotes; }
    // A replaced or dropped result is let go as SharedResult::replace lets it go.
    void setAllQuotes(std::optional<QuoteListResult> result);
    [[nodiscard]] const std::optional<QuoteGroupedResult> &filteredQuotesData() const { return m_filteredQuotesData; }
    void setFilteredQuotesData(std::optional<QuoteGroupedResult> result);

    // How the Quotes tab's source (the matrix list source) searches its records.
    [[nodiscard]] std::function<bool(const QuoteMatrixQuoteRef &)> searchTest(const QString &query) const override;
    [[nodiscard]] QBindable<std::optional<QString>> bindableSearchText() override;
    [[nodiscard]] FoldedTest foldedSearchTest(const QString &query) const override;
    [[nodiscard]] bool searchNarrows(const QString &earlier, const QString &query) const override;

    // The five date-grouped results and the holder's marks.
    void dropDateDependentLists() override;
    // Filters, chip and all ten results, at once.
    void logout() override;

private:
    QCoro::Task<QuoteMatrixQuoteList> fetchQuotes(QuoteMatrixTabParamsModel params);
    // The aggregate tabs' call: "product", "company", "country", "am".
    [[nodiscard]] SpanAsk otherTabAsk(const QString &tab, const LoginProfileLocalModel &profile) const override;

    QuoteMatrixRemoteRepository m_repository;
    bool m_accountManagersLoaded = false;
    std::optional<QuoteListResult> m_allQuotes;
    std::optional<QuoteGroupedResult> m_filteredQuotesData;
};
