#pragma once

#include "constants/app_enumerations.h"

#include <QString>

#include <optional>

// One line of the working quote. Lines are never changed in place: an edit builds a new line.
struct QuoteSingleProductModel {
    QString modelId;
    // The code as the line shows it (bulk entry may keep a former code of the product).
    QString partcode;
    std::optional<QString> title;
    qint64 qty = 0;
    std::optional<double> listPrice;
    std::optional<double> unitPrice;
    // Percent off the list price.
    std::optional<double> discount;
    // The unit price was typed by hand; re-pricing keeps its unit price and discount.
    bool priceEdited = false;
    // The line's own level; none follows the quote's price format.
    std::optional<ProductPriceFormatEnum> priceFormat;

    // A quote snapshot keeps its lines as the working quote holds them.
    [[nodiscard]] QuoteSingleProductModel toEntity() const { return *this; }
    [[nodiscard]] static QuoteSingleProductModel fromEntity(const QuoteSingleProductModel &entity) { return entity; }

    bool operator==(const QuoteSingleProductModel &) const = default;
};
