#pragma once

#include "core/app_exception.h"
#include "core/failure_report.h"
#include "core/shared_result.h"
#include "core/shared_task.h"
#include "functions/quote_order_matrix/date_bucket_engine.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// What the quote and the order matrix controllers load the same way.
namespace QuoteOrderMatrixLoads {

// Runs a load; a failure outside the AppException family goes to the global error handler
// (naming `library` and `context`) before it is passed on.
template<class T, class Body>
QCoro::Task<T> reporting(Body &body, QString library, QString context)
{
    std::exception_ptr error;
    try {
        T result = co_await body();
        co_return result;
    } catch (...) {
        error = std::current_exception();
    }
    if (!isAppException(error))
        reportUnexpectedError(error, library, context);
    std::rethrow_exception(error);
}

// Positions of `keys` with the largest key first. Pure: runs in a worker.
[[nodiscard]] QList<int> newestFirst(const QList<qint64> &keys);
// `records` sorted by `key` in a worker, largest first.
template<class T>
QCoro::Task<QList<T>> sortedNewestFirst(QList<T> records, std::function<qint64(const T &)> key)
{
    QList<qint64> keys;
    keys.reserve(records.size());
    for (const T &record : records)
        keys.append(key(record));
    QFuture<QList<int>> sorting = QtConcurrent::run(&QuoteOrderMatrixLoads::newestFirst, keys);
    const QList<int> order = co_await sorting;
    QList<T> sorted;
    sorted.reserve(order.size());
    for (int index : order)
        sorted.append(records.at(index));
    co_return sorted;
}

// The date selection of a filter record; empty without a picker.
[[nodiscard]] QuoteOrderMatrixDateSelection::Values selectionOf(const QuoteOrderMatrixFiltersParamsEntity &filters);

// One request per span, run together and gathered in span order. A failed request fails the
// whole result, so the tab shows its failure with Retry rather than an empty day.
template<class Row>
QCoro::Task<DateGrouped<Row>> perSpan(QList<DateRange> spans, std::function<QCoro::Task<QList<Row>>(DateRange)> fetch)
{
    auto grouped = std::make_shared<DateGrouped<Row>>();
    QList<SharedTask::Body> requests;
    for (const DateRange &span : spans) {
        const qsizetype position = grouped->size();
        grouped->append({span, {}});
        requests.append([grouped, position, span, fetch]() -> QCoro::Task<void> {
            QList<Row> rows = co_await fetch(span);
            (*grouped)[position].records = std::move(rows);
        });
    }
    co_await SharedTask::waitAll(requests);
    co_return *grouped;
}

} // namespace QuoteOrderMatrixLoads

// The cached pending results of a matrix's aggregate tabs, without and with a date selection,
// one of each per tab. A tab not listed has none.
template<class Row, std::size_t Tabs>
class QuoteOrderMatrixAggregateCaches final {
public:
    using Rows = QList<Row>;
    using RowsResult = SharedResult<Rows>;
    using GroupedResult = SharedResult<DateGrouped<Row>>;

    explicit QuoteOrderMatrixAggregateCaches(std::array<const char *, Tabs> tabs)
    {
        for (const char *tab : tabs)
            m_tabs.append(QString::fromLatin1(tab));
    }

    [[nodiscard]] std::optional<RowsResult> undated(const QString &tab) const
    {
        const qsizetype index = m_tabs.indexOf(tab);
        return index < 0 ? std::nullopt : m_undated.at(index);
    }
    void setUndated(const QString &tab, std::optional<RowsResult> result)
    {
        const qsizetype index = m_tabs.indexOf(tab);
        if (index >= 0)
            m_undated.at(index) = std::move(result);
    }
    [[nodiscard]] std::optional<GroupedResult> dated(const QString &tab) const
    {
        const qsizetype index = m_tabs.indexOf(tab);
        return index < 0 ? std::nullopt : m_dated.at(index);
    }
    void setDated(const QString &tab, std::optional<GroupedResult> result)
    {
        const qsizetype index = m_tabs.indexOf(tab);
        if (index >= 0)
            m_dated.at(index) = std::move(result);
    }
    void dropDated()
    {
        for (auto &result : m_dated)
            result.reset();
    }
    void dropAll()
    {
        dropDated();
        for (auto &result : m_undated)
            result.reset();
    }

private:
    QStringList m_tabs;
    std::array<std::optional<RowsResult>, Tabs> m_undated;
    std::array<std::optional<GroupedResult>, Tabs> m_dated;
};
