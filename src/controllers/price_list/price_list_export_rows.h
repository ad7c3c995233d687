#pragma once

#include "data/models/entities/product_price_v2_column_filter_data_entity.h"
#include "data/models/remote/price_list/price_list_custom_settings_params_model.h"
#include "data/models/remote/price_list/price_list_product_params_model.h"

#include <QList>
#include <QString>

#include <optional>

class AppAccessLevelEntity;
struct ProductLocalModelV2;

// The columns of a price-list workbook for the signed-in user: access levels, column switches,
// the chosen price column and the rates of the settings.
[[nodiscard]] PriceListCustomSettingsParamsModel getCustSettings();
// The same for the given access levels (the switches and settings as they are now).
[[nodiscard]] PriceListCustomSettingsParamsModel getCustSettings(const AppAccessLevelEntity &access);

// What a row needs of the settings, copied so rows can be made away from the UI thread.
struct PriceListRowContext final {
    QList<ProductPriceV2ColumnFilterDataEntity> columns; // the allowed price columns
    int regionIndex = 0;
    int currencyIndex = 0;

    // The signed-in user's allowed columns and the settings' chosen region and currency.
    [[nodiscard]] static PriceListRowContext current();
};

// How a workbook row writes the product's part code, category, series and description (`text`),
// its stock and carton figures (`figure`), and whether its "gpl" and "discount" are the UAE/USD
// ones rather than those of the chosen column.
struct PriceListRowTexts final {
    QString (*text)(const std::optional<QString> &) = nullptr;
    QString (*figure)(const std::optional<QString> &) = nullptr;
    bool uaeUsdGplDiscount = false;
};

// One row of a workbook request for the stored product, written as `texts` says.
[[nodiscard]] PriceListProductParamsModel
priceListRow(const ProductLocalModelV2 &product, const PriceListRowContext &context, const PriceListRowTexts &texts);

// One row of the workbook request for the stored product (blank and "null" texts sent empty).
[[nodiscard]] PriceListProductParamsModel convertPriceListProductModel(const ProductLocalModelV2 &product,
                                                                       const PriceListRowContext &context);
[[nodiscard]] PriceListProductParamsModel convertPriceListProductModel(const ProductLocalModelV2 &product);
