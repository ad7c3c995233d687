#include "download_price_download_product_params_model.h"

#include "data/models/remote/params/ordered_json.h"

QList<QPair<QString, QString>> DownloadPriceDownloadProductParamsModel::toMap() const
{
    QList<QPair<QString, QString>> map = row.toMap();
    map.append({{QStringLiteral("green"), green}, {QStringLiteral("red"), red}});
    return map;
}

QString DownloadPriceDownloadProductParamsModel::toJson() const
{
    OrderedJsonPairs pairs;
    for (const auto &entry : toMap())
        pairs.append({entry.first, entry.second});
    return orderedJsonObject(pairs);
}
