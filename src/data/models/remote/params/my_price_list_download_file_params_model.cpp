/*
 * Sends price-list rows as one form field holding a JSON array, with lone surrogates escaped; no
 * rows gives "[]".
 */
#include "my_price_list_download_file_params_model.h"

#include "json_text_writer.h"

QString MyPriceListDownloadFileParamsModel::rowsJson(const QList<MyPriceListProductParamsModel> &rows)
{
    return JsonTextWriter::arrayOfRows(rows, JsonTextWriter::Escapes::qtDocument);
}

RequestFields MyPriceListDownloadFileParamsModel::toMap() const
{
    return {{QStringLiteral("product_list"), rowsJson(productList)}};
}
