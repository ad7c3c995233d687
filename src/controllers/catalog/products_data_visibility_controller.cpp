/*
 * Gives the switches a second form, a static table of name, initial value and bindable accessor,
 * so code can walk them instead of naming 38 members. logout and
 * ProductsColumnVisibilityRules::resetColumns restore initial values through it, while
 * availabilitySwitches packs the four stock filters into a plain value. The initial value in a row
 * has to agree with the default of its QProperty in the header, or a sign-out would leave a
 * different state from a fresh start.
 */
#include "products_data_visibility_controller.h"

#include "core/reactive.h"

const QList<ProductsDataVisibilityController::Switch> &ProductsDataVisibilityController::switches()
{
    // Built on the first call and shared afterwards; it holds member pointers rather than
    // bindables, so it is tied to no instance. A switch without a row here would keep its value
    // through logout and resetColumns. The eight filters and the two USA columns start off, the
    // other 28 columns on.
    static const QList<Switch> all{
        {"readyStockFilter", false, &ProductsDataVisibilityController::bindableReadyStockFilter},
        {"lowStockFilter", false, &ProductsDataVisibilityController::bindableLowStockFilter},
        {"outOfStockFilter", false, &ProductsDataVisibilityController::bindableOutOfStockFilter},
        {"incomingStockFilter", false, &ProductsDataVisibilityController::bindableIncomingStockFilter},
        {"exWorksDubai", false, &ProductsDataVisibilityController::bindableExWorksDubai},
        {"exWorksShenzhen", false, &ProductsDataVisibilityController::bindableExWorksShenzhen},
        {"exWorksDelaware", false, &ProductsDataVisibilityController::bindableExWorksDelaware},
        {"exWorksIndia", false, &ProductsDataVisibilityController::bindableExWorksIndia},
        {"descriptionColumn", true, &ProductsDataVisibilityController::bindableDescriptionColumn},
        {"seriesColumn", true, &ProductsDataVisibilityController::bindableSeriesColumn},
        {"priceColumn", true, &ProductsDataVisibilityController::bindablePriceColumn},
        {"gplColumn", true, &ProductsDataVisibilityController::bindableGplColumn},
        {"l1PriceColumn", true, &ProductsDataVisibilityController::bindableL1PriceColumn},
        {"l2PriceColumn", true, &ProductsDataVisibilityController::bindableL2PriceColumn},
        {"l3PriceColumn", true, &ProductsDataVisibilityController::bindableL3PriceColumn},
        {"discountColumn", true, &ProductsDataVisibilityController::bindableDiscountColumn},
        {"stockColumn", true, &ProductsDataVisibilityController::bindableStockColumn},
        {"uaeStockColumn", true, &ProductsDataVisibilityController::bindableUaeStockColumn},
        {"uaeOfficeColumn", true, &ProductsDataVisibilityController::bindableUaeOfficeColumn},
        {"uaeWarehouseColumn", true, &ProductsDataVisibilityController::bindableUaeWarehouseColumn},
        {"uaeIncomingColumn", true, &ProductsDataVisibilityController::bindableUaeIncomingColumn},
        {"chinaStockColumn", true, &ProductsDataVisibilityController::bindableChinaStockColumn},
        {"chinaIncomingColumn", true, &ProductsDataVisibilityController::bindableChinaIncomingColumn},
        {"usaStockColumn", false, &ProductsDataVisibilityController::bindableUsaStockColumn},
        {"usaIncomingColumn", false, &ProductsDataVisibilityController::bindableUsaIncomingColumn},
        {"indiaStockColumn", true, &ProductsDataVisibilityController::bindableIndiaStockColumn},
        {"indiaIncomingColumn", true, &ProductsDataVisibilityController::bindableIndiaIncomingColumn},
        {"totalStockColumn", true, &ProductsDataVisibilityController::bindableTotalStockColumn},
        {"minStockColumn", true, &ProductsDataVisibilityController::bindableMinStockColumn},
        {"stockColorColumn", true, &ProductsDataVisibilityController::bindableStockColorColumn},
        {"uaeStockColorColumn", true, &ProductsDataVisibilityController::bindableUaeStockColorColumn},
        {"uaeIncomingColorColumn", true, &ProductsDataVisibilityController::bindableUaeIncomingColorColumn},
        {"chinaStockColorColumn", true, &ProductsDataVisibilityController::bindableChinaStockColorColumn},
        {"chinaIncomingColorColumn", true, &ProductsDataVisibilityController::bindableChinaIncomingColorColumn},
        {"indiaStockColorColumn", true, &ProductsDataVisibilityController::bindableIndiaStockColorColumn},
        {"indiaIncomingColorColumn", true, &ProductsDataVisibilityController::bindableIndiaIncomingColorColumn},
        {"totalStockColorColumn", true, &ProductsDataVisibilityController::bindableTotalStockColorColumn},
        {"cartonColumn", true, &ProductsDataVisibilityController::bindableCartonColumn},
    };
    return all;
}

AvailabilitySwitches ProductsDataVisibilityController::availabilitySwitches() const
{
    // A snapshot: later changes to the switches do not reach the returned value. Called inside a
    // property binding, the four value() reads make that binding depend on all four filters.
    AvailabilitySwitches on;
    on.readyStock = m_readyStockFilter.value();
    on.lowStock = m_lowStockFilter.value();
    on.outOfStock = m_outOfStockFilter.value();
    on.incomingStock = m_incomingStockFilter.value();
    return on;
}

void ProductsDataVisibilityController::logout()
{
    // The 38 writes form one update group. Begin and end must stay paired; a return placed between
    // them would leave the group open.
    Reactive::beginUpdateGroup();
    // Writing through the bindable also removes a binding set on the switch, so after sign-out it
    // holds a plain value.
    for (const Switch &entry : switches())
        (this->*entry.member)().setValue(entry.initial);
    Reactive::endUpdateGroup();
}
