#include "products_data_visibility_controller.h"

#include "core/reactive.h"

const QList<ProductsDataVisibilityController::Switch> &ProductsDataVisibilityController::switches()
{
    static const QList<Switch> all{
        {"readyStockFilter", false, &ProductsDataVisibilityController::readyStockFilter},
        {"lowStockFilter", false, &ProductsDataVisibilityController::lowStockFilter},
        {"outOfStockFilter", false, &ProductsDataVisibilityController::outOfStockFilter},
        {"incomingStockFilter", false, &ProductsDataVisibilityController::incomingStockFilter},
        {"exWorksDubai", false, &ProductsDataVisibilityController::exWorksDubai},
        {"exWorksShenzhen", false, &ProductsDataVisibilityController::exWorksShenzhen},
        {"exWorksDelaware", false, &ProductsDataVisibilityController::exWorksDelaware},
        {"exWorksIndia", false, &ProductsDataVisibilityController::exWorksIndia},
        {"descriptionColumn", true, &ProductsDataVisibilityController::descriptionColumn},
        {"seriesColumn", true, &ProductsDataVisibilityController::seriesColumn},
        {"priceColumn", true, &ProductsDataVisibilityController::priceColumn},
        {"gplColumn", true, &ProductsDataVisibilityController::gplColumn},
        {"l1PriceColumn", true, &ProductsDataVisibilityController::l1PriceColumn},
        {"l2PriceColumn", true, &ProductsDataVisibilityController::l2PriceColumn},
        {"l3PriceColumn", true, &ProductsDataVisibilityController::l3PriceColumn},
        {"discountColumn", true, &ProductsDataVisibilityController::discountColumn},
        {"stockColumn", true, &ProductsDataVisibilityController::stockColumn},
        {"uaeStockColumn", true, &ProductsDataVisibilityController::uaeStockColumn},
        {"uaeOfficeColumn", true, &ProductsDataVisibilityController::uaeOfficeColumn},
        {"uaeWarehouseColumn", true, &ProductsDataVisibilityController::uaeWarehouseColumn},
        {"uaeIncomingColumn", true, &ProductsDataVisibilityController::uaeIncomingColumn},
        {"chinaStockColumn", true, &ProductsDataVisibilityController::chinaStockColumn},
        {"chinaIncomingColumn", true, &ProductsDataVisibilityController::chinaIncomingColumn},
        {"usaStockColumn", false, &ProductsDataVisibilityController::usaStockColumn},
        {"usaIncomingColumn", false, &ProductsDataVisibilityController::usaIncomingColumn},
        {"indiaStockColumn", true, &ProductsDataVisibilityController::indiaStockColumn},
        {"indiaIncomingColumn", true, &ProductsDataVisibilityController::indiaIncomingColumn},
        {"totalStockColumn", true, &ProductsDataVisibilityController::totalStockColumn},
        {"minStockColumn", true, &ProductsDataVisibilityController::minStockColumn},
        {"stockColorColumn", true, &ProductsDataVisibilityController::stockColorColumn},
        {"uaeStockColorColumn", true, &ProductsDataVisibilityController::uaeStockColorColumn},
        {"uaeIncomingColorColumn", true, &ProductsDataVisibilityController::uaeIncomingColorColumn},
        {"chinaStockColorColumn", true, &ProductsDataVisibilityController::chinaStockColorColumn},
        {"chinaIncomingColorColumn", true, &ProductsDataVisibilityController::chinaIncomingColorColumn},
        {"indiaStockColorColumn", true, &ProductsDataVisibilityController::indiaStockColorColumn},
        {"indiaIncomingColorColumn", true, &ProductsDataVisibilityController::indiaIncomingColorColumn},
        {"totalStockColorColumn", true, &ProductsDataVisibilityController::totalStockColorColumn},
        {"cartonColumn", true, &ProductsDataVisibilityController::cartonColumn},
    };
    return all;
}

AvailabilitySwitches ProductsDataVisibilityController::availabilitySwitches() const
{
    AvailabilitySwitches on;
    on.readyStock = readyStockFilter.value();
    on.lowStock = lowStockFilter.value();
    on.outOfStock = outOfStockFilter.value();
    on.incomingStock = incomingStockFilter.value();
    return on;
}

void ProductsDataVisibilityController::logout()
{
    Reactive::beginUpdateGroup();
    for (const Switch &entry : switches())
        (this->*entry.member) = entry.initial;
    Reactive::endUpdateGroup();
}
