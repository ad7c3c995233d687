#pragma once

#include "functions/folded_search_texts.h"
#include "functions/quote_order_matrix/date_bucket_engine.h"

#include <QBindable>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class CoalescedChangeWatch;

// The order a sortable header asks for: a column's key and the direction; an empty key is the
// source's own order.
struct ListPageSort {
    QString key;
    bool ascending = true;
    bool operator==(const ListPageSort &) const = default;
};

// What a list page asks of its source in one load.
struct ListPageRequest {
    // The records the page holds already: 0 for the first page, else where the next page starts.
    int offset = 0;
    // How many records a page holds; 0: the whole list in one load.
    int limit = 0;
    ListPageSort sort;
    // The search text, trimmed, for a source that searches itself (searchTest gives no test);
    // empty otherwise.
    QString search;
};

// One load's records: a flat list, or buckets of a span each (shown under a group head), and
// whether more records follow this page.
template<class Ref>
struct ListPageLoad {
    using Rows = std::variant<QList<Ref>, DateGrouped<Ref>>;
    Rows rows;
    bool more = false;
    // Each record's searchTexts in the rows' order (bucket after bucket), when the source folded
    // them off the UI thread while loading; none: the page folds them as it keeps the rows.
    std::shared_ptr<const QList<FoldedSearchTexts>> searchTexts;
};

// What a controller offers a list page (widgets/shared/list_page/list_page.h): the records of its
// list and when they change. One source serves every page that shows the list; the page keeps no
// state of the source's own (filters, sub-tab, account), only the rows it was handed.
//
//  - load: the records that fit the source's state and the request. A failure is thrown (the page
//    shows its failure with Retry, or a Retry row under the rows for a later page). A source
//    caches what it likes; loads for the same state may share one request.
//  - rebuild: watchRebuild names the properties after whose change the page loads again from the
//    first page (the source's refresh flag, the signed-in user, a chosen sub-tab or label).
//    rebuild() drops what the source cached so the next load asks the back-end again, and makes
//    the pages rebuild (the Retry button).
//  - search: the text the page searches by, and the test of one record for a query; a source
//    whose back-end searches gives no test and gets the text in the request instead. A source
//    may also hand over each record's searched texts folded (searchTexts, made once when a load
//    hands the record over) and a test of a record by them (foldedSearchTest, made once per
//    keystroke) that answers as searchTest does; and tell when a query only narrows an earlier
//    one (searchNarrows), so that the page tests only the records the earlier one kept.
//  - sort: the request's sort, from the page's sortable header; a source that does not sort
//    ignores it.
//  - buckets: a load's rows come grouped by span (a day, week, month or a selected range) when
//    the source groups; the page shows each bucket under its head, the head of the bucket at the
//    top edge pinned there.
template<class Ref>
class ListPageSource {
public:
    using Record = Ref;
    using Load = ListPageLoad<Ref>;

    virtual ~ListPageSource() = default;

    [[nodiscard]] virtual QCoro::Task<Load> load(ListPageRequest request) = 0;

    virtual void watchRebuild(CoalescedChangeWatch &watch) = 0;
    virtual void rebuild() = 0;

    [[nodiscard]] virtual QBindable<std::optional<QString>> bindableSearchText() = 0;
    // Whether a record matches the query (trimmed); none: the source searches itself.
    [[nodiscard]] virtual std::function<bool(const Ref &)> searchTest(const QString &query) const = 0;

    // The texts the folded test reads; none: the page tests records with searchTest alone.
    [[nodiscard]] virtual std::optional<FoldedSearchTexts> searchTexts(const Ref &record) const
    {
        Q_UNUSED(record)
        return std::nullopt;
    }
    // The test of a record and its searchTexts for a query (trimmed), the same answer as
    // searchTest's.
    using FoldedTest = std::function<bool(const Ref &, const FoldedSearchTexts &)>;
    [[nodiscard]] virtual FoldedTest foldedSearchTest(const QString &query) const
    {
        const std::function<bool(const Ref &)> test = searchTest(query);
        return [test](const Ref &record, const FoldedSearchTexts &) { return test(record); };
    }
    // Whether every record that matches `query` matches `earlier` too (both trimmed); asked
    // after the folded test of `earlier` was made and before the one of `query` is.
    [[nodiscard]] virtual bool searchNarrows(const QString &earlier, const QString &query) const
    {
        Q_UNUSED(earlier)
        Q_UNUSED(query)
        return false;
    }
};
