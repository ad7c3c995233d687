#include "price_list_download_file_params_model.h"

#include "data/models/remote/params/ordered_json.h"

#include <QStringList>

QString PriceListDownloadFileParamsModel::rowsJson(const QList<PriceListProductParamsModel> &productList)
{
    QStringList rows;
    rows.reserve(productList.size());
    for (const auto &row : productList)
        rows.append(row.toJson());
    return jsonArrayOfTexts(rows);
}

RequestFields PriceListDownloadFileParamsModel::toMap() const
{
    return {{QStringLiteral("cust_setting"), custSetting.toJson()},
            {QStringLiteral("product_list"), productListJson ? *productListJson : rowsJson(productList)},
            {QStringLiteral("role"), role},
            {QStringLiteral("group"), group},
            {QStringLiteral("account_type"), accountType}};
}
