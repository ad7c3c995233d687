#pragma once

#include "download_price_download_product_params_model.h"
#include "download_price_enums.h"

#include "data/models/remote/params/request_fields.h"

#include <QList>

// A download-price workbook request: the rows and the kind of workbook.
struct DownloadPriceDownloadFileParamsModel final {
    QList<DownloadPriceDownloadProductParamsModel> productList;
    DownloadPriceDownloadActionType kind = DownloadPriceDownloadActionType::price;

    // The JSON text of the rows' array.
    [[nodiscard]] static QString rowsJson(const QList<DownloadPriceDownloadProductParamsModel> &rows);
    // "product_list" (the rows' JSON text), then "export".
    [[nodiscard]] RequestFields toMap() const;
};
