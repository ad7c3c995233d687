#pragma once

#include "data/models/remote/params/request_fields.h"

#include <QString>

// A new figure of one product of the partner's own price list: its price or its stock, as the
// call that sends it says.
struct MyPriceListProductFigureParamsModel final {
    QString partnerId;
    QString productCode;
    QString figure;
    QString productCountry;

    // "partner_id", "product_code", the figure under `figureKey` ("product_price" or
    // "product_stock"), "product_country".
    [[nodiscard]] RequestFields toMap(const QString &figureKey) const
    {
        return {{QStringLiteral("partner_id"), partnerId},
                {QStringLiteral("product_code"), productCode},
                {figureKey, figure},
                {QStringLiteral("product_country"), productCountry}};
    }
};
