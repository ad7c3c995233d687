#include "download_price_download_file_params_model.h"

#include "data/models/remote/params/json_text_writer.h"

QString DownloadPriceDownloadFileParamsModel::rowsJson(const QList<DownloadPriceDownloadProductParamsModel> &rows)
{
    // One text for every row, sized by the first: rows written one by one and joined took several
    // times as long.
    JsonTextWriter json;
    json.beginArray();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows.at(i).writeJson(json);
        if (i == 0)
            json.reserveLike(rows.size());
    }
    json.endArray();
    return json.take();
}

RequestFields DownloadPriceDownloadFileParamsModel::toMap() const
{
    return {{QStringLiteral("product_list"), rowsJson(productList)},
            {QStringLiteral("export"), DownloadPriceKinds::exportValue(kind)}};
}
