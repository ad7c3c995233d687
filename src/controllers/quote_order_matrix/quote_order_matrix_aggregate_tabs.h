#pragma once

#include "controllers/quote_order_matrix/quote_order_matrix_loads.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

// What the quote and the order matrix controllers share for their aggregate tabs (the
// continent, country, company, product and account manager rows): the cached pending result of
// each tab, without and with a date selection, and the two loads that fill them. The controller
// gives its repository's call for one tab from a start to an end (`otherTabAsk`); its failure
// reporting names `library`.
template<class Row, std::size_t Tabs>
class QuoteOrderMatrixAggregateTabs {
public:
    using OtherRows = QList<Row>;
    using OtherRowsResult = SharedResult<OtherRows>;
    using OtherGroupedResult = SharedResult<DateGrouped<Row>>;

    // An aggregate tab's rows in the server's order.
    QCoro::Task<OtherRows> getOtherTabData(QString tab, LoginProfileLocalModel profile)
    {
        auto body = [&]() -> QCoro::Task<OtherRows> {
            const SpanAsk ask = otherTabAsk(tab, profile);
            OtherRows rows = co_await ask(std::nullopt, std::nullopt);
            co_return rows;
        };
        auto result =
            co_await QuoteOrderMatrixLoads::reporting<OtherRows>(body, m_library, QStringLiteral("getOtherTabData"));
        co_return result;
    }
    // The same per selected date or range, in the picker's order. A failed request fails the
    // whole result, so the tab shows its failure with Retry rather than an empty day.
    QCoro::Task<DateGrouped<Row>> getFilteredOtherTabData(QString tab, QuoteOrderMatrixFiltersParamsEntity filters,
                                                          LoginProfileLocalModel profile)
    {
        using Grouped = DateGrouped<Row>;
        auto body = [&]() -> QCoro::Task<Grouped> {
            const QList<DateRange> spans =
                DateBucketEngine::aggregateRanges(QuoteOrderMatrixLoads::selectionOf(filters));
            const SpanAsk ask = otherTabAsk(tab, profile);
            const std::function<QCoro::Task<OtherRows>(DateRange)> fetch = [ask](DateRange span) {
                return ask(span.startDate, span.endDate);
            };
            co_return co_await QuoteOrderMatrixLoads::perSpan<Row>(spans, fetch);
        };
        auto result = co_await QuoteOrderMatrixLoads::reporting<Grouped>(body, m_library,
                                                                         QStringLiteral("getFilteredOtherTabData"));
        co_return result;
    }

    // The cached results; none for a tab that is not an aggregate tab.
    [[nodiscard]] std::optional<OtherRowsResult> otherTabData(const QString &tab) const
    {
        return m_aggregates.undated(tab);
    }
    void setOtherTabData(const QString &tab, std::optional<OtherRowsResult> result)
    {
        m_aggregates.setUndated(tab, std::move(result));
    }
    [[nodiscard]] std::optional<OtherGroupedResult> filteredOtherTabData(const QString &tab) const
    {
        return m_aggregates.dated(tab);
    }
    void setFilteredOtherTabData(const QString &tab, std::optional<OtherGroupedResult> result)
    {
        m_aggregates.setDated(tab, std::move(result));
    }

protected:
    // The repository's call for one tab's rows from a start to an end; none and none ask for
    // them all. It holds what it needs: the load may outlive the controller's frame.
    using SpanAsk = std::function<QCoro::Task<OtherRows>(std::optional<QDateTime>, std::optional<QDateTime>)>;

    QuoteOrderMatrixAggregateTabs(QString library, std::array<const char *, Tabs> tabs)
        : m_library(std::move(library)), m_aggregates(tabs)
    {
    }
    ~QuoteOrderMatrixAggregateTabs() = default;

    [[nodiscard]] virtual SpanAsk otherTabAsk(const QString &tab, const LoginProfileLocalModel &profile) const = 0;

    void dropDatedAggregates() { m_aggregates.dropDated(); }
    void dropAllAggregates() { m_aggregates.dropAll(); }

private:
    QString m_library;
    QuoteOrderMatrixAggregateCaches<Row, Tabs> m_aggregates;
};
