#pragma once

#include "data/models/entities/product_price_v2_column_filter_data_entity.h"
#include "edit_product_column.h"
#include "edit_product_view_tab_enum.h"

#include <QList>

class AppAccessLevelEntity;

// The columns of the editor's tabs, worked out from the access levels and the visible price
// columns, and which tabs the access levels show.
class EditProductTabColumns final {
public:
    [[nodiscard]] static QList<EditProductViewTabEnum> tabsFor(const AppAccessLevelEntity &access);
    // China, UAE and India first, in that order; the others after them by name (lower case).
    [[nodiscard]] static QList<ProductPriceV2ColumnFilterDataEntity>
    sortedByRegion(QList<ProductPriceV2ColumnFilterDataEntity> groups);
    // The China group's "rmb" first; the other groups and currencies keep their order.
    [[nodiscard]] static QList<ProductPriceV2SinglePriceColumnFilterDataEntity>
    currencyOrder(const ProductPriceV2ColumnFilterDataEntity &group);
    // A currency's prefix in the price cells: "$" (also for unknown codes), "" for AED, "¥", "₹".
    [[nodiscard]] static QString currencyPrefix(const QString &currency);

    // "#" and "Product Code" first; empty past those two when nothing may be edited.
    [[nodiscard]] static QList<EditProductColumn> stockColumns(const AppAccessLevelEntity &access);
    [[nodiscard]] static QList<EditProductColumn>
    levelPriceColumns(const QList<ProductPriceV2ColumnFilterDataEntity> &groups);
    [[nodiscard]] static QList<EditProductColumn> volumePriceColumns();
    [[nodiscard]] static QList<EditProductColumn> cartonColumns();
    [[nodiscard]] static QList<EditProductColumn> stockColorColumns();
};
