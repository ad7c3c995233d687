#pragma once

#include <QList>
#include <QString>

class AppAccessLevelEntity;
class ProductsDataVisibilityController;

// The columns of the shared price table, in declaration order.
enum class ProductDataColumnEnum {
    actions,
    partcode,
    description,
    series,
    uaeStock,
    uaeOffice,
    uaeWh,
    uaeIncomingStock,
    chinaStock,
    chinaIncomingStock,
    indiaStock,
    indiaIncomingStock,
    totalStock,
    minStock,
    priceV2L1,
    priceV2L2,
    priceV2L3,
    gpl,
    discount,
    carton,
};

// Which columns the table shows and how they are labelled and sized.
namespace PriceTableColumns {

// "ProductDataColumnEnum." and the value's name.
[[nodiscard]] QString columnName(ProductDataColumnEnum column);
// The columns the rights and switches allow, in the table's order (not the declaration order).
[[nodiscard]] QList<ProductDataColumnEnum> visibleColumns(const AppAccessLevelEntity &access,
                                                          const ProductsDataVisibilityController &switches);
// The header label; the price levels read "Price" for partners, their team and "CHANGE" users.
[[nodiscard]] QString headerText(ProductDataColumnEnum column, const AppAccessLevelEntity &access);
// The column's fixed width; the description's depends on the category tab.
[[nodiscard]] int width(ProductDataColumnEnum column, int categoryIndex);
// Which part of a stock column the rights and switches allow: (quantity, colour).
[[nodiscard]] std::pair<bool, bool> stockParts(ProductDataColumnEnum column, const AppAccessLevelEntity &access,
                                               const ProductsDataVisibilityController &switches);
[[nodiscard]] bool isPriceLevel(ProductDataColumnEnum column);
// The seven columns that show a stock quantity with its colour (not the office, warehouse and
// minimum columns).
[[nodiscard]] bool isStock(ProductDataColumnEnum column);

} // namespace PriceTableColumns
