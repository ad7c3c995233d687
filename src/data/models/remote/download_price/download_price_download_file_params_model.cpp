#include "download_price_download_file_params_model.h"

#include "data/models/remote/params/ordered_json.h"

#include <QStringList>

QString DownloadPriceDownloadFileParamsModel::rowsJson(const QList<DownloadPriceDownloadProductParamsModel> &rows)
{
    QStringList objects;
    objects.reserve(rows.size());
    for (const auto &row : rows)
        objects.append(row.toJson());
    return jsonArrayOfTexts(objects);
}

RequestFields DownloadPriceDownloadFileParamsModel::toMap() const
{
    return {{QStringLiteral("product_list"), rowsJson(productList)},
            {QStringLiteral("export"), DownloadPriceKinds::exportValue(kind)}};
}
