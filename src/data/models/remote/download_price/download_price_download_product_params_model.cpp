/*
 * Writes one product row as pairs or as JSON, the price-list row's own fields first and the two
 * thresholds after them. A field added to toMap needs its counterpart in writeJson.
 */
#include "download_price_download_product_params_model.h"

#include "data/models/remote/params/json_text_writer.h"

QList<QPair<QString, QString>> DownloadPriceDownloadProductParamsModel::toMap() const
{
    QList<QPair<QString, QString>> map = row.toMap();
    map.append({{QStringLiteral("green"), green}, {QStringLiteral("red"), red}});
    return map;
}

QString DownloadPriceDownloadProductParamsModel::toJson() const
{
    return JsonTextWriter::ofRow(*this, 512);
}

void DownloadPriceDownloadProductParamsModel::writeJson(JsonTextWriter &json) const
{
    json.beginObject();
    row.writeMembers(json);
    json.member(u"green", green);
    json.member(u"red", red);
    json.endObject();
}
