#pragma once

#include <QStringList>

#include <optional>

struct ProductFilterLocalModel;
struct ProductLocalModelV2;

// The availability switches of the price lists (all off by default).
struct AvailabilitySwitches final {
    bool readyStock = false;
    bool lowStock = false;
    bool outOfStock = false;
    bool incomingStock = false;
};

// The availability and facet tests the product lists filter with. An availability test keeps a
// product as soon as one switch that is on accepts it; with no switch on it keeps none.
class ProductStockFilters final {
public:
    // All regions: ready = UAE, China or USA stock > 0; out = UAE and China stock both read 0;
    // incoming = incoming to UAE, China or USA > 0; low = 0 < total stock <= minimum stock.
    [[nodiscard]] static bool filterStock(const ProductLocalModelV2 &product, const AvailabilitySwitches &on);
    // One region's stock and incoming quantity; the low-stock rule is the all-region one.
    [[nodiscard]] static bool filterUAEStock(const ProductLocalModelV2 &product, const AvailabilitySwitches &on);
    [[nodiscard]] static bool filterChinaStock(const ProductLocalModelV2 &product, const AvailabilitySwitches &on);
    [[nodiscard]] static bool filterIndiaStock(const ProductLocalModelV2 &product, const AvailabilitySwitches &on);
    // The "Delaware, USA" ex-works choice: USA stock and incoming to the USA.
    [[nodiscard]] static bool filterUSAStock(const ProductLocalModelV2 &product, const AvailabilitySwitches &on);

    // The product's value of the facet (type, series, PoE, port, power budget, distance) is present,
    // not empty and one of the selected values (exact).
    [[nodiscard]] static bool filterProductForFacet(const ProductLocalModelV2 &product,
                                                    std::optional<QString> ProductFilterLocalModel::*facet,
                                                    const QStringList &selected);
    // Any of the product's speeds counts.
    [[nodiscard]] static bool filterProductForSpeed(const ProductLocalModelV2 &product, const QStringList &selected);
};
