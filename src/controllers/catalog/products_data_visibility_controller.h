#pragma once

#include "core/controller_registry.h"
#include "functions/product_stock_filters.h"

#include <QList>
#include <QProperty>

// The switches that shape the product tables: shown columns and the availability and ex-works
// filters. Values only: which switches exclude each other, and which a user may see, is the
// panels' business. In memory only; sign-out restores the initial values.
class ProductsDataVisibilityController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(ProductsDataVisibilityController)
public:
    // One switch: its name, its initial value and the member holding it.
    struct Switch {
        const char *name;
        bool initial;
        QProperty<bool> ProductsDataVisibilityController::*member;
    };
    // Every switch in declared order.
    [[nodiscard]] static const QList<Switch> &switches();

    void logout() override;

    // The availability switches as they are now, for ProductStockFilters.
    [[nodiscard]] AvailabilitySwitches availabilitySwitches() const;

    QProperty<bool> readyStockFilter{false};
    QProperty<bool> lowStockFilter{false};
    QProperty<bool> outOfStockFilter{false};
    QProperty<bool> incomingStockFilter{false};
    QProperty<bool> exWorksDubai{false};
    QProperty<bool> exWorksShenzhen{false};
    QProperty<bool> exWorksDelaware{false};
    QProperty<bool> exWorksIndia{false};
    QProperty<bool> descriptionColumn{true};
    QProperty<bool> seriesColumn{true};
    QProperty<bool> priceColumn{true};
    QProperty<bool> gplColumn{true};
    QProperty<bool> l1PriceColumn{true};
    QProperty<bool> l2PriceColumn{true};
    QProperty<bool> l3PriceColumn{true};
    QProperty<bool> discountColumn{true};
    QProperty<bool> stockColumn{true};
    QProperty<bool> uaeStockColumn{true};
    QProperty<bool> uaeOfficeColumn{true};
    QProperty<bool> uaeWarehouseColumn{true};
    QProperty<bool> uaeIncomingColumn{true};
    QProperty<bool> chinaStockColumn{true};
    QProperty<bool> chinaIncomingColumn{true};
    QProperty<bool> usaStockColumn{false};
    QProperty<bool> usaIncomingColumn{false};
    QProperty<bool> indiaStockColumn{true};
    QProperty<bool> indiaIncomingColumn{true};
    QProperty<bool> totalStockColumn{true};
    QProperty<bool> minStockColumn{true};
    QProperty<bool> stockColorColumn{true};
    QProperty<bool> uaeStockColorColumn{true};
    QProperty<bool> uaeIncomingColorColumn{true};
    QProperty<bool> chinaStockColorColumn{true};
    QProperty<bool> chinaIncomingColorColumn{true};
    QProperty<bool> indiaStockColorColumn{true};
    QProperty<bool> indiaIncomingColorColumn{true};
    QProperty<bool> totalStockColorColumn{true};
    QProperty<bool> cartonColumn{true};
};
