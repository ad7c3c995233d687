#pragma once

#include <QString>

#include <optional>

// The product's cartons, weights, hot-sell mark, UAE office and warehouse stock and dates of
// arrival in transit, as the product list sends them and the stored product keeps them: texts the
// server may leave out for a user who may not see them.
struct ProductStockFields {
    std::optional<QString> cartonQty;
    std::optional<QString> cartonWeight;
    std::optional<QString> hotsell;
    std::optional<QString> uaeOffice;
    std::optional<QString> uaeWh;
    std::optional<QString> transitToUaeETA;
    std::optional<QString> transitToCnETA;
    std::optional<QString> productWeight;
    std::optional<QString> transitToInETA;

    bool operator==(const ProductStockFields &) const = default;
};
