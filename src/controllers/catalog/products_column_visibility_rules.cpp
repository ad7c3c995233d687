#include "products_column_visibility_rules.h"

#include "controllers/catalog/products_data_visibility_controller.h"
#include "data/models/entities/app_access_level_entity.h"

#include <QProperty>

#include <utility>

namespace ProductsColumnVisibilityRules {
namespace {

using Member = QProperty<bool> ProductsDataVisibilityController::*;
using C = ProductsDataVisibilityController;

// One child of a family: its switch, whether it counts for the parent, and its name.
template<class Child>
struct FamilyMember {
    Child child;
    bool counted;
    Member member;
};

// Every other counted child holds `value`, or none is counted: the parent follows the change.
template<class Child>
void recomputeParent(C &c, Member parent, const QList<FamilyMember<Child>> &family, Child changed, bool value)
{
    for (const FamilyMember<Child> &m : family) {
        if (!m.counted || m.child == changed)
            continue;
        if ((c.*m.member).value() != value)
            return;
    }
    c.*parent = value;
}

QList<FamilyMember<StockChild>> stockFamily(const AppAccessLevelEntity &al)
{
    // The UAE office and warehouse rows are shown, and counted, under the UAE stock right.
    return {
        {StockChild::uaeOfficeStock, al.uaeStock, &C::uaeOfficeColumn},
        {StockChild::uaeStock, al.uaeStock, &C::uaeStockColumn},
        {StockChild::uaeWhStock, al.uaeStock, &C::uaeWarehouseColumn},
        {StockChild::chinaStock, al.chinaStock, &C::chinaStockColumn},
        {StockChild::indiaStock, al.indiaStock, &C::indiaStockColumn},
        {StockChild::indiaIncomingStock, al.indiaIncoming, &C::indiaIncomingColumn},
        {StockChild::uaeIncomingStock, al.uaeIncoming, &C::uaeIncomingColumn},
        {StockChild::chinaIncomingStock, al.chinaIncoming, &C::chinaIncomingColumn},
        {StockChild::totalStock, al.anyStock, &C::totalStockColumn},
        {StockChild::minStock, al.isAdminOrInternal, &C::minStockColumn},
    };
}

QList<FamilyMember<PriceChild>> priceFamily(const AppAccessLevelEntity &al)
{
    // GPL counts under its own right, with or without the price view.
    return {
        {PriceChild::l1, al.priceView && al.showL1price, &C::l1PriceColumn},
        {PriceChild::l2, al.priceView && al.showL2price, &C::l2PriceColumn},
        {PriceChild::l3, al.priceView && al.showL3price, &C::l3PriceColumn},
        {PriceChild::discount, al.priceView && al.showDiscount, &C::discountColumn},
        {PriceChild::gpl, al.showGpl, &C::gplColumn},
    };
}

QList<FamilyMember<StockColorChild>> stockColorFamily(const AppAccessLevelEntity &al)
{
    return {
        {StockColorChild::uaeStock, al.uaeStock, &C::uaeStockColorColumn},
        {StockColorChild::uaeIncomingStock, al.uaeIncoming, &C::uaeIncomingColorColumn},
        {StockColorChild::chinaStock, al.chinaStock, &C::chinaStockColorColumn},
        {StockColorChild::chinaIncomingStock, al.chinaIncoming, &C::chinaIncomingColorColumn},
        {StockColorChild::indiaStock, al.indiaStock, &C::indiaStockColorColumn},
        {StockColorChild::indiaIncomingStock, al.indiaIncoming, &C::indiaIncomingColorColumn},
        {StockColorChild::totalStock, al.anyStock, &C::totalStockColorColumn},
    };
}

template<class Child>
Member memberOf(const QList<FamilyMember<Child>> &family, Child child)
{
    for (const FamilyMember<Child> &m : family)
        if (m.child == child)
            return m.member;
    return nullptr;
}

void setWhen(C &c, bool allowed, Member member, bool value)
{
    if (allowed)
        c.*member = value;
}

} // namespace

void setStockChild(C &c, const AppAccessLevelEntity &al, StockChild child, bool value)
{
    const auto family = stockFamily(al);
    c.*memberOf(family, child) = value;
    recomputeParent(c, &C::stockColumn, family, child, value);
}

void setPriceChild(C &c, const AppAccessLevelEntity &al, PriceChild child, bool value)
{
    const auto family = priceFamily(al);
    c.*memberOf(family, child) = value;
    recomputeParent(c, &C::priceColumn, family, child, value);
}

void setStockColorChild(C &c, const AppAccessLevelEntity &al, StockColorChild child, bool value)
{
    const auto family = stockColorFamily(al);
    c.*memberOf(family, child) = value;
    recomputeParent(c, &C::stockColorColumn, family, child, value);
}

void setStockParent(C &c, const AppAccessLevelEntity &al, bool value)
{
    setWhen(c, al.stockQty, &C::stockColumn, value);
    setWhen(c, al.uaeStock, &C::uaeStockColumn, value);
    setWhen(c, al.uaeOfficeStock, &C::uaeOfficeColumn, value);
    setWhen(c, al.uaeWarehouseStock, &C::uaeWarehouseColumn, value);
    setWhen(c, al.uaeIncoming, &C::uaeIncomingColumn, value);
    setWhen(c, al.indiaStock, &C::indiaStockColumn, value);
    setWhen(c, al.indiaIncoming, &C::indiaIncomingColumn, value);
    setWhen(c, al.chinaStock, &C::chinaStockColumn, value);
    setWhen(c, al.chinaIncoming, &C::chinaIncomingColumn, value);
    setWhen(c, al.usaStock, &C::usaStockColumn, value);
    setWhen(c, al.usaIncoming, &C::usaIncomingColumn, value);
    setWhen(c, al.anyStock, &C::totalStockColumn, value);
    setWhen(c, al.isAdminOrInternal, &C::minStockColumn, value);
}

void setPriceParent(C &c, const AppAccessLevelEntity &al, bool value)
{
    setWhen(c, al.priceView, &C::priceColumn, value);
    setWhen(c, al.showL1price, &C::l1PriceColumn, value);
    setWhen(c, al.showL2price, &C::l2PriceColumn, value);
    setWhen(c, al.showL3price, &C::l3PriceColumn, value);
    setWhen(c, al.showDiscount, &C::discountColumn, value);
    setWhen(c, al.showGpl, &C::gplColumn, value);
}

void setStockColorParent(C &c, const AppAccessLevelEntity &al, bool value)
{
    setWhen(c, al.stockColor, &C::stockColorColumn, value);
    setWhen(c, al.uaeStock, &C::uaeStockColorColumn, value);
    setWhen(c, al.uaeIncoming, &C::uaeIncomingColorColumn, value);
    setWhen(c, al.chinaStock, &C::chinaStockColorColumn, value);
    setWhen(c, al.chinaIncoming, &C::chinaIncomingColorColumn, value);
    setWhen(c, al.indiaStock, &C::indiaStockColorColumn, value);
    setWhen(c, al.indiaIncoming, &C::indiaIncomingColorColumn, value);
    setWhen(c, al.anyStock, &C::totalStockColorColumn, value);
}

void resetColumns(C &c)
{
    // The initial values of every column switch; the filters are the other half's.
    static const QList<Member> filters{&C::readyStockFilter, &C::lowStockFilter, &C::outOfStockFilter,
                                       &C::incomingStockFilter, &C::exWorksDubai, &C::exWorksShenzhen,
                                       &C::exWorksDelaware, &C::exWorksIndia};
    for (const C::Switch &s : C::switches())
        if (!filters.contains(s.member))
            c.*s.member = s.initial;
}

void setExWorks(C &c, ExWorksLocation location, bool value)
{
    const QList<std::pair<ExWorksLocation, Member>> all{{ExWorksLocation::dubai, &C::exWorksDubai},
                                                        {ExWorksLocation::shenzhen, &C::exWorksShenzhen},
                                                        {ExWorksLocation::india, &C::exWorksIndia},
                                                        {ExWorksLocation::delaware, &C::exWorksDelaware}};
    for (const auto &[which, member] : all)
        c.*member = which == location ? value : false;
}

void setAvailability(C &c, Availability which, bool value)
{
    switch (which) {
    case Availability::readyStock:
        c.readyStockFilter = value;
        c.outOfStockFilter = false;
        break;
    case Availability::incomingStock: c.incomingStockFilter = value; break;
    case Availability::outOfStock:
        c.outOfStockFilter = value;
        c.readyStockFilter = false;
        c.lowStockFilter = false;
        break;
    case Availability::lowStock:
        c.lowStockFilter = value;
        c.outOfStockFilter = false;
        break;
    }
}

void resetExWorksAndAvailability(C &c)
{
    for (Member m : {&C::readyStockFilter, &C::lowStockFilter, &C::outOfStockFilter, &C::incomingStockFilter,
                     &C::exWorksDubai, &C::exWorksShenzhen, &C::exWorksDelaware, &C::exWorksIndia})
        c.*m = false;
}

} // namespace ProductsColumnVisibilityRules
