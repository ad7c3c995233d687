#pragma once

#include "constants/app_enumerations.h"

#include <QString>

#include <optional>

// The quote tool's own choices; the order of values is their index.
enum class ExportQuoteType { excel, pdf };
enum class VTXTaxTypeEnum { vat, gst };
enum class QTFocusNodesEnum {
    discountNameFocusNode,
    percentDiscountFocusNode,
    amountDiscountFocusNode,
    shippingAmountFocusNode,
    customerFocusNode,
    customerUserFocusNode,
    fromCompanyFocusNode,
    productsEditorFocusNode,
};
enum class QTProductDataTableEnum { price, stock, carton };

// Wire forms of the quote tool's enumerations.
namespace QuoteToolWire {
// "L3", "L2", "L1", "V".
[[nodiscard]] QString priceLevelLetter(ProductPriceFormatEnum level);
// "" for a line that follows the quote's level.
[[nodiscard]] QString priceLevelLetter(const std::optional<ProductPriceFormatEnum> &level);
// Only the exact letters "L1", "L2", "L3" and "V"; anything else is no level.
[[nodiscard]] std::optional<ProductPriceFormatEnum> priceLevelFromLetter(const std::optional<QString> &letter);
// "level", "volume".
[[nodiscard]] QString globalPriceFormatName(QTGlobalPriceFormatEnum format);
[[nodiscard]] std::optional<QTGlobalPriceFormatEnum> globalPriceFormatFromName(const std::optional<QString> &name);
// "excel", "pdf".
[[nodiscard]] QString exportTypeName(ExportQuoteType type);
} // namespace QuoteToolWire
