#pragma once

#include "my_price_list_product_params_model.h"

#include "data/models/remote/params/request_fields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>

// The rows of a partner price-list download; they travel as one JSON text.
struct MyPriceListDownloadFileParamsModel final {
    QList<MyPriceListProductParamsModel> productList;

    [[nodiscard]] RequestFields toMap() const
    {
        QJsonArray rows;
        for (const auto &row : productList)
            rows.append(row.toMap());
        return {{QStringLiteral("product_list"), QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))}};
    }
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};
