#include "my_price_list_download_file_params_model.h"

#include "json_text_writer.h"

QString MyPriceListDownloadFileParamsModel::rowsJson(const QList<MyPriceListProductParamsModel> &rows)
{
    JsonTextWriter json(0, JsonTextWriter::Escapes::qtDocument);
    json.beginArray();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows.at(i).writeJson(json);
        if (i == 0)
            json.reserveLike(rows.size());
    }
    json.endArray();
    return json.take();
}

RequestFields MyPriceListDownloadFileParamsModel::toMap() const
{
    return {{QStringLiteral("product_list"), rowsJson(productList)}};
}
