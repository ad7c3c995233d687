#pragma once

#include "my_price_list_product_params_model.h"

#include "data/models/remote/params/request_fields.h"

#include <QList>

// The rows of a partner price-list download; they travel as one JSON text.
struct MyPriceListDownloadFileParamsModel final {
    QList<MyPriceListProductParamsModel> productList;

    // "product_list": the rows' objects, each with its keys in the order of its toMap().
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
    // The JSON text of the rows' array.
    [[nodiscard]] static QString rowsJson(const QList<MyPriceListProductParamsModel> &rows);
};
