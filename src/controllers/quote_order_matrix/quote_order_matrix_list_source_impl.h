/*
 * Connects the first tab's list page to the matrix controller's caches. Loads read the filters,
 * chip and profile from the controllers and hand them to QuoteOrderMatrixLoads, which starts
 * whatever result is missing. Dropping a result therefore makes the next load fetch it again. The
 * class is a base of Derived, which is why its members cast this to Derived.
 */
#pragma once

// The members of QuoteOrderMatrixListSource, for the two controllers' sources to instantiate.

#include "controllers/quote_order_matrix/quote_order_matrix_list_source.h"

#include "controllers/auth_controller.h"
#include "core/coalesced_change_watch.h"

namespace QuoteOrderMatrixListSourceParts {

// The signed-in user's profile, none without one.
inline std::optional<LoginProfileLocalModel> signedInProfile()
{
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    return record ? record->profile : std::nullopt;
}

} // namespace QuoteOrderMatrixListSourceParts

template<class Derived, class Ref>
typename QuoteOrderMatrixLoads::ListCaches<Ref>::ListResult QuoteOrderMatrixListSource<Derived, Ref>::ensureAll()
{
    return QuoteOrderMatrixLoads::ensureAll<Ref>(Derived::listCaches(),
                                                 QuoteOrderMatrixListSourceParts::signedInProfile());
}

template<class Derived, class Ref>
void QuoteOrderMatrixListSource<Derived, Ref>::dropTabResults(int index)
{
    // An index outside the list gives an empty name and is treated like the first tab. With the
    // quote matrix's tabs, index 2 gives "company" and empties that tab's two results.
    const QString tab = Derived::tabValues().value(index);
    if (index == 0 || tab.isEmpty()) {
        const QuoteOrderMatrixLoads::ListCaches<Ref> caches = Derived::listCaches();
        caches.setAll(std::nullopt);
        caches.setFiltered(std::nullopt);
        return;
    }
    Derived &matrix = Derived::instance();
    matrix.setOtherTabData(tab, std::nullopt);
    matrix.setFilteredOtherTabData(tab, std::nullopt);
}

template<class Derived, class Ref>
QCoro::Task<ListPageLoad<Ref>> QuoteOrderMatrixListSource<Derived, Ref>::load(ListPageRequest)
{
    const Derived &matrix = static_cast<const Derived &>(*this);
    const std::optional<LoginProfileLocalModel> profile = QuoteOrderMatrixListSourceParts::signedInProfile();
    // Filters, chip and profile are passed by value, so a change during the load does not alter
    // it; the refresh flag brings a new load instead.
    return QuoteOrderMatrixLoads::fittingList<Ref>(matrix.filters(), matrix.selectedSubTab(), profile,
                                                   Derived::listCaches());
}

template<class Derived, class Ref>
void QuoteOrderMatrixListSource<Derived, Ref>::watchRebuild(CoalescedChangeWatch &watch)
{
    watch.watch(static_cast<Derived &>(*this).bindableRefresh())
        .watch(AuthController::instance().bindableLoginModel())
        .watch(AuthController::instance().bindableAccessLevel());
}

template<class Derived, class Ref>
void QuoteOrderMatrixListSource<Derived, Ref>::rebuild()
{
    // Both results are emptied before the flag is inverted, or the pages would rebuild from the
    // old ones, a stored failure included. The aggregate tabs keep theirs.
    const QuoteOrderMatrixLoads::ListCaches<Ref> caches = Derived::listCaches();
    caches.setAll(std::nullopt);
    caches.setFiltered(std::nullopt);
    static_cast<Derived &>(*this).invertRefresh();
}

template<class Derived, class Ref>
std::optional<FoldedSearchTexts> QuoteOrderMatrixListSource<Derived, Ref>::searchTexts(const Ref &record) const
{
    // The same fold that the worker uses in fittingList, so a record gives the same texts either
    // way.
    return Derived::listCaches().fold(record);
}
