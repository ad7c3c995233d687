/*
 * Applies a change of one product-table switch to the switches tied to it, writing straight into
 * the ProductsDataVisibilityController passed in and keeping no state of its own. Children,
 * parents and permissions meet in the family tables: a child setter writes the child, then
 * recomputeParent compares its counted siblings, while a parent setter pushes its value down
 * through setWhen. The filter switches follow separate exclusion rules, and filterSwitches draws
 * the line between them and the columns for both resets. Switches are addressed by pointers to
 * their bindable accessors, so one loop can serve many of them.
 */
#include "products_column_visibility_rules.h"

#include "controllers/catalog/products_data_visibility_controller.h"
#include "data/models/entities/app_access_level_entity.h"

#include <QProperty>

#include <utility>

namespace ProductsColumnVisibilityRules {
namespace {

using Member = QBindable<bool> (ProductsDataVisibilityController::*)();
using C = ProductsDataVisibilityController;

// One child of a family: its switch, whether it counts for the parent, and its name.
template<class Child>
struct FamilyMember {
    Child child;
    // False takes the child out of the vote, so a column the user has no right to can't hold the
    // parent back.
    bool counted;
    Member member;
};

// Every other counted child holds `value`, or none is counted: the parent follows the change.
template<class Child>
void recomputeParent(C &c, Member parent, const QList<FamilyMember<Child>> &family, Child changed, bool value)
{
    // The parent moves only when the counted siblings agree. With just L1 and L2 counted and both
    // on, turning L1 off finds L2 still on and returns, leaving the parent on; turning L2 off next
    // finds L1 off too, and the parent goes off. Turning L1 back on leaves it off until L2 is on
    // as well.
    for (const FamilyMember<Child> &m : family) {
        if (!m.counted || m.child == changed)
            continue;
        if ((c.*m.member)().value() != value)
            return;
    }
    (c.*parent)().setValue(value);
}

QList<FamilyMember<StockChild>> stockFamily(const AppAccessLevelEntity &al)
{
    // The UAE office and warehouse rows are shown, and counted, under the UAE stock right.
    return {
        {StockChild::uaeOfficeStock, al.uaeStock, &C::bindableUaeOfficeColumn},
        {StockChild::uaeStock, al.uaeStock, &C::bindableUaeStockColumn},
        {StockChild::uaeWhStock, al.uaeStock, &C::bindableUaeWarehouseColumn},
        {StockChild::chinaStock, al.chinaStock, &C::bindableChinaStockColumn},
        {StockChild::indiaStock, al.indiaStock, &C::bindableIndiaStockColumn},
        {StockChild::indiaIncomingStock, al.indiaIncoming, &C::bindableIndiaIncomingColumn},
        {StockChild::uaeIncomingStock, al.uaeIncoming, &C::bindableUaeIncomingColumn},
        {StockChild::chinaIncomingStock, al.chinaIncoming, &C::bindableChinaIncomingColumn},
        {StockChild::totalStock, al.anyStock, &C::bindableTotalStockColumn},
        {StockChild::minStock, al.isAdminOrInternal, &C::bindableMinStockColumn},
    };
}

QList<FamilyMember<PriceChild>> priceFamily(const AppAccessLevelEntity &al)
{
    // GPL counts under its own right, with or without the price view.
    return {
        {PriceChild::l1, al.priceView && al.showL1price, &C::bindableL1PriceColumn},
        {PriceChild::l2, al.priceView && al.showL2price, &C::bindableL2PriceColumn},
        {PriceChild::l3, al.priceView && al.showL3price, &C::bindableL3PriceColumn},
        {PriceChild::discount, al.priceView && al.showDiscount, &C::bindableDiscountColumn},
        {PriceChild::gpl, al.showGpl, &C::bindableGplColumn},
    };
}

QList<FamilyMember<StockColorChild>> stockColorFamily(const AppAccessLevelEntity &al)
{
    // A row must pair its enum value with the colour column, not the stock column of similar name:
    // both families test the same rights but use different accessors.
    return {
        {StockColorChild::uaeStock, al.uaeStock, &C::bindableUaeStockColorColumn},
        {StockColorChild::uaeIncomingStock, al.uaeIncoming, &C::bindableUaeIncomingColorColumn},
        {StockColorChild::chinaStock, al.chinaStock, &C::bindableChinaStockColorColumn},
        {StockColorChild::chinaIncomingStock, al.chinaIncoming, &C::bindableChinaIncomingColorColumn},
        {StockColorChild::indiaStock, al.indiaStock, &C::bindableIndiaStockColorColumn},
        {StockColorChild::indiaIncomingStock, al.indiaIncoming, &C::bindableIndiaIncomingColorColumn},
        {StockColorChild::totalStock, al.anyStock, &C::bindableTotalStockColorColumn},
    };
}

template<class Child>
Member memberOf(const QList<FamilyMember<Child>> &family, Child child)
{
    for (const FamilyMember<Child> &m : family)
        if (m.child == child)
            return m.member;
    // Reached only for a child missing from the family. The setters call the result without a
    // test, so each enum value needs a row in its table.
    return nullptr;
}

// The ex-works location and availability filter switches.
const QList<Member> &filterSwitches()
{
    // resetColumns skips the switches listed here and resetExWorksAndAvailability turns them off,
    // so a new filter switch left out would be reset as a column.
    static const QList<Member> filters{&C::bindableReadyStockFilter, &C::bindableLowStockFilter,
                                       &C::bindableOutOfStockFilter, &C::bindableIncomingStockFilter,
                                       &C::bindableExWorksDubai,     &C::bindableExWorksShenzhen,
                                       &C::bindableExWorksDelaware,  &C::bindableExWorksIndia};
    return filters;
}

void setWhen(C &c, bool allowed, Member member, bool value)
{
    // Without the right the switch keeps its present value; it is not turned off.
    if (allowed)
        (c.*member)().setValue(value);
}

} // namespace

void setStockChild(C &c, const AppAccessLevelEntity &al, StockChild child, bool value)
{
    const auto family = stockFamily(al);
    (c.*memberOf(family, child))().setValue(value);
    // Comes after the child's write. recomputeParent sets the parent switch directly and does not
    // go through setStockParent, which would overwrite the siblings.
    recomputeParent(c, &C::bindableStockColumn, family, child, value);
}

void setPriceChild(C &c, const AppAccessLevelEntity &al, PriceChild child, bool value)
{
    const auto family = priceFamily(al);
    (c.*memberOf(family, child))().setValue(value);
    recomputeParent(c, &C::bindablePriceColumn, family, child, value);
}

void setStockColorChild(C &c, const AppAccessLevelEntity &al, StockColorChild child, bool value)
{
    const auto family = stockColorFamily(al);
    (c.*memberOf(family, child))().setValue(value);
    recomputeParent(c, &C::bindableStockColorColumn, family, child, value);
}

void setStockParent(C &c, const AppAccessLevelEntity &al, bool value)
{
    // The parent has a right of its own: without stockQty it stays as it is while the permitted
    // children still change.
    setWhen(c, al.stockQty, &C::bindableStockColumn, value);
    setWhen(c, al.uaeStock, &C::bindableUaeStockColumn, value);
    setWhen(c, al.uaeOfficeStock, &C::bindableUaeOfficeColumn, value);
    setWhen(c, al.uaeWarehouseStock, &C::bindableUaeWarehouseColumn, value);
    setWhen(c, al.uaeIncoming, &C::bindableUaeIncomingColumn, value);
    setWhen(c, al.indiaStock, &C::bindableIndiaStockColumn, value);
    setWhen(c, al.indiaIncoming, &C::bindableIndiaIncomingColumn, value);
    setWhen(c, al.chinaStock, &C::bindableChinaStockColumn, value);
    setWhen(c, al.chinaIncoming, &C::bindableChinaIncomingColumn, value);
    // The USA columns follow the parent downwards only: they have no StockChild value, so their
    // state does not enter recomputeParent.
    setWhen(c, al.usaStock, &C::bindableUsaStockColumn, value);
    setWhen(c, al.usaIncoming, &C::bindableUsaIncomingColumn, value);
    setWhen(c, al.anyStock, &C::bindableTotalStockColumn, value);
    setWhen(c, al.isAdminOrInternal, &C::bindableMinStockColumn, value);
}

void setPriceParent(C &c, const AppAccessLevelEntity &al, bool value)
{
    setWhen(c, al.priceView, &C::bindablePriceColumn, value);
    setWhen(c, al.showL1price, &C::bindableL1PriceColumn, value);
    setWhen(c, al.showL2price, &C::bindableL2PriceColumn, value);
    setWhen(c, al.showL3price, &C::bindableL3PriceColumn, value);
    setWhen(c, al.showDiscount, &C::bindableDiscountColumn, value);
    setWhen(c, al.showGpl, &C::bindableGplColumn, value);
}

void setStockColorParent(C &c, const AppAccessLevelEntity &al, bool value)
{
    setWhen(c, al.stockColor, &C::bindableStockColorColumn, value);
    setWhen(c, al.uaeStock, &C::bindableUaeStockColorColumn, value);
    setWhen(c, al.uaeIncoming, &C::bindableUaeIncomingColorColumn, value);
    setWhen(c, al.chinaStock, &C::bindableChinaStockColorColumn, value);
    setWhen(c, al.chinaIncoming, &C::bindableChinaIncomingColorColumn, value);
    setWhen(c, al.indiaStock, &C::bindableIndiaStockColorColumn, value);
    setWhen(c, al.indiaIncoming, &C::bindableIndiaIncomingColorColumn, value);
    setWhen(c, al.anyStock, &C::bindableTotalStockColorColumn, value);
}

// Parents and children are set alike from the table, so no parent has to be worked out again: the
// USA pair goes off and the other columns go on.
void resetColumns(C &c)
{
    // The initial values of every column switch; the filters are the other half's.
    for (const C::Switch &s : C::switches())
        if (!filterSwitches().contains(s.member))
            (c.*s.member)().setValue(s.initial);
}

void setExWorks(C &c, ExWorksLocation location, bool value)
{
    const QList<std::pair<ExWorksLocation, Member>> all{{ExWorksLocation::dubai, &C::bindableExWorksDubai},
                                                        {ExWorksLocation::shenzhen, &C::bindableExWorksShenzhen},
                                                        {ExWorksLocation::india, &C::bindableExWorksIndia},
                                                        {ExWorksLocation::delaware, &C::bindableExWorksDelaware}};
    // Choosing shenzhen with true leaves it on and the other three off; passing false turns off
    // all four, whichever was named.
    for (const auto &[which, member] : all)
        (c.*member)().setValue(which == location ? value : false);
}

void setAvailability(C &c, Availability which, bool value)
{
    // The exclusions run whether the value is true or false. Ready and low stock may be on
    // together, since each clears only out of stock; incoming stock clears nothing. With ready and
    // low on, choosing out of stock turns both off.
    switch (which) {
    case Availability::readyStock:
        c.setReadyStockFilter(value);
        c.setOutOfStockFilter(false);
        break;
    case Availability::incomingStock: c.setIncomingStockFilter(value); break;
    case Availability::outOfStock:
        c.setOutOfStockFilter(value);
        c.setReadyStockFilter(false);
        c.setLowStockFilter(false);
        break;
    case Availability::lowStock:
        c.setLowStockFilter(value);
        c.setOutOfStockFilter(false);
        break;
    }
}

void resetExWorksAndAvailability(C &c)
{
    for (Member m : filterSwitches())
        (c.*m)().setValue(false);
}

} // namespace ProductsColumnVisibilityRules
