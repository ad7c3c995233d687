#pragma once

#include "price_list_custom_settings_params_model.h"
#include "price_list_product_params_model.h"

#include "data/models/remote/params/request_fields.h"

#include <QList>
#include <QString>

#include <optional>

// A price-list workbook request: its columns, its rows and who asks.
struct PriceListDownloadFileParamsModel final {
    PriceListCustomSettingsParamsModel custSetting;
    QList<PriceListProductParamsModel> productList;
    QString role;
    QString group;
    QString accountType;
    // The rows already written as the JSON text of their array (made beside the rows, off the
    // UI thread); used in place of productList when set.
    std::optional<QString> productListJson;

    // The JSON text of the rows' array.
    [[nodiscard]] static QString rowsJson(const QList<PriceListProductParamsModel> &rows);

    // "cust_setting" and "product_list" as JSON texts, then "role", "group", "account_type".
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};
