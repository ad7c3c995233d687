#pragma once

#include "data/models/local/catalog/product_price_v2_local_model.h"

#include <QList>
#include <QString>

#include <optional>

struct OpenOrderLocalModel;
struct ProductLocalModelV2;

// The warehouses the stock and incoming cells of the price table show.
enum class PriceTableWarehouse { uae, china, india };

// The values one row of the price table shows, read once from the product and its open order.
struct PriceTableRowValues final {
    // A warehouse's figures.
    struct Place {
        std::optional<double> stock;
        std::optional<double> incoming;
        QString stockColor;          // "#00D748" above 0, else "#FF3D57"
        QString incomingColor;       // "#FFCA00" above 0, else "#FF3D57"
        QString storedIncomingColor; // the product's own transit colour text
        std::optional<QString> eta;  // present when not empty
        bool hasOpenOrder = false;
        std::optional<double> openOrderQty;
    };
    Place uae;
    Place china;
    Place india;
    std::optional<double> uaeOffice;
    std::optional<double> uaeWh;
    std::optional<double> minStock;
    double totalStock = 0;
    std::optional<QString> totalStockColor; // only with the stock-colour right
    std::optional<double> cartonQty;
    std::optional<double> cartonWeight;
    std::optional<double> productWeight;
    std::optional<ProductPriceV2LocalModel> prices;
    bool hotSell = false;

    [[nodiscard]] const Place &place(PriceTableWarehouse warehouse) const;

    // `openOrders`: the catalog's open-order lines; the first of the product's model id counts.
    [[nodiscard]] static PriceTableRowValues of(const ProductLocalModelV2 &product,
                                                const QList<OpenOrderLocalModel> &openOrders, bool stockColorRight);
};
