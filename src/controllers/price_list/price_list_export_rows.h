#pragma once

#include "data/models/entities/product_price_v2_column_filter_data_entity.h"
#include "data/models/remote/price_list/price_list_custom_settings_params_model.h"
#include "data/models/remote/price_list/price_list_product_params_model.h"

#include <QList>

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

// One row of the workbook request for the stored product.
[[nodiscard]] PriceListProductParamsModel convertPriceListProductModel(const ProductLocalModelV2 &product,
                                                                       const PriceListRowContext &context);
[[nodiscard]] PriceListProductParamsModel convertPriceListProductModel(const ProductLocalModelV2 &product);
