#pragma once

#include "data/models/remote/params/request_fields.h"

#include <QString>

// A new stock figure of one product of the partner's own price list.
struct MyPriceListProductStockParamsModel final {
    QString partnerId;
    QString productCode;
    QString productStock;
    QString productCountry;

    [[nodiscard]] RequestFields toMap() const
    {
        return {{QStringLiteral("partner_id"), partnerId},
                {QStringLiteral("product_code"), productCode},
                {QStringLiteral("product_stock"), productStock},
                {QStringLiteral("product_country"), productCountry}};
    }
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};
