#pragma once

#include "controllers/list_page/list_page_source.h"
#include "controllers/quote_order_matrix/quote_order_matrix_loads.h"

#include <QBindable>

#include <optional>

// The first tab's list source of either matrix (`Derived`: the quote or the order matrix
// controller, which also holds the filters). `Derived` gives its two cached results and loads
// (`listCaches()`, whose fold gives the searched texts of a record). The records that fit the
// filters and the chip are loaded, starting the cached results they lack; the page rebuilds on
// the refresh flag, the signed-in user and the access; Retry empties both results.
template<class Derived, class Ref>
class QuoteOrderMatrixListSource : public ListPageSource<Ref> {
public:
    // The cached list of every record, started when there is none (empty without a signed-in
    // user).
    [[nodiscard]] static typename QuoteOrderMatrixLoads::ListCaches<Ref>::ListResult ensureAll();
    // Empties the two cached results of tab `index`: the first tab's lists, else that aggregate
    // tab's rows (refresh is left to the caller).
    static void dropTabResults(int index);

    [[nodiscard]] QCoro::Task<ListPageLoad<Ref>> load(ListPageRequest request) override;
    void watchRebuild(CoalescedChangeWatch &watch) override;
    void rebuild() override;
    [[nodiscard]] std::optional<FoldedSearchTexts> searchTexts(const Ref &record) const override;
};
