/*
 * Builds the fields of a workbook request, with the settings and the rows packed as JSON texts
 * inside them.
 */
#include "price_list_download_file_params_model.h"

#include "data/models/remote/params/json_text_writer.h"

QString PriceListDownloadFileParamsModel::rowsJson(const QList<PriceListProductParamsModel> &productList)
{
    return JsonTextWriter::arrayOfRows(productList);
}

RequestFields PriceListDownloadFileParamsModel::toMap() const
{
    // productListJson wins whenever it is set, even if it is empty or differs from productList, so
    // whoever sets it must keep it in step with the rows.
    return {{QStringLiteral("cust_setting"), custSetting.toJson()},
            {QStringLiteral("product_list"), productListJson ? *productListJson : rowsJson(productList)},
            {QStringLiteral("role"), role},
            {QStringLiteral("group"), group},
            {QStringLiteral("account_type"), accountType}};
}
