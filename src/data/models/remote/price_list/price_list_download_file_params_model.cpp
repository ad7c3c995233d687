#include "price_list_download_file_params_model.h"

#include "data/models/remote/params/json_text_writer.h"

QString PriceListDownloadFileParamsModel::rowsJson(const QList<PriceListProductParamsModel> &productList)
{
    // One text for every row, sized by the first: rows written one by one and joined took several
    // times as long.
    JsonTextWriter json;
    json.beginArray();
    for (qsizetype i = 0; i < productList.size(); ++i) {
        productList.at(i).writeJson(json);
        if (i == 0)
            json.reserveLike(productList.size());
    }
    json.endArray();
    return json.take();
}

RequestFields PriceListDownloadFileParamsModel::toMap() const
{
    return {{QStringLiteral("cust_setting"), custSetting.toJson()},
            {QStringLiteral("product_list"), productListJson ? *productListJson : rowsJson(productList)},
            {QStringLiteral("role"), role},
            {QStringLiteral("group"), group},
            {QStringLiteral("account_type"), accountType}};
}
