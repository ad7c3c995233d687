/*
 * Turns a workbook request into its two request fields, with all product rows packed into one JSON
 * text.
 */
#include "download_price_download_file_params_model.h"

#include "data/models/remote/params/json_text_writer.h"

QString DownloadPriceDownloadFileParamsModel::rowsJson(const QList<DownloadPriceDownloadProductParamsModel> &rows)
{
    return JsonTextWriter::arrayOfRows(rows);
}

RequestFields DownloadPriceDownloadFileParamsModel::toMap() const
{
    // For the kind all, "export" is an empty text.
    return {{QStringLiteral("product_list"), rowsJson(productList)},
            {QStringLiteral("export"), DownloadPriceKinds::exportValue(kind)}};
}
