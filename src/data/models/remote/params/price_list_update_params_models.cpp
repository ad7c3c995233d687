/*
 * Lays out the rows of the bulk product updates as ordered pairs and turns a row into JSON. Each
 * toMap() fixes the keys and their order, priceListRowJson() keeps that order by way of
 * orderedJsonObject(), and the header's template joins the rows into an array.
 */
#include "price_list_update_params_models.h"

#include "ordered_json.h"

QString priceListRowJson(const QList<QPair<QString, QString>> &map)
{
    OrderedJsonPairs pairs;
    pairs.reserve(map.size());
    // Wrapping a QString makes a JSON string, so "5" stays quoted and an empty value is sent as ""
    // rather than dropped.
    for (const auto &[key, value] : map)
        pairs.append({key, QJsonValue(value)});
    return orderedJsonObject(pairs);
}

QList<QPair<QString, QString>> PriceListStockUpdateParamsModel::toMap() const
{
    return {{QStringLiteral("updated_by_user_id"), updatedByUserId},
            {QStringLiteral("product_code"), productCode},
            {QStringLiteral("china_stock"), chinaStock},
            {QStringLiteral("uae_office"), uaeOffice},
            {QStringLiteral("uae_wh"), uaeWh},
            {QStringLiteral("incoming_uae_stock"), incomingUaeStock},
            {QStringLiteral("incoming_china_stock"), incomingChinaStock},
            {QStringLiteral("incoming_india_stock"), incomingIndiaStock},
            {QStringLiteral("min_stock"), minStock},
            {QStringLiteral("india_stock"), indiaStock},
            {QStringLiteral("incoming_uae_eta"), incomingUaeEta},
            {QStringLiteral("incoming_china_eta"), incomingChinaEta},
            {QStringLiteral("incoming_india_eta"), incomingIndiaEta}};
}

QList<QPair<QString, QString>> PriceListPriceUpdateParamsModel::toMap() const
{
    QList<QPair<QString, QString>> map{{QStringLiteral("part_code"), partCode}, {QStringLiteral("gpl"), gpl}};
    // The level prices bring their own complete keys and vary in number: one region and currency
    // with three levels gives 2 + 3 + 3 = 8 pairs, and an empty list gives 5.
    map.append(levelPrices);
    map.append({QStringLiteral("v1"), v1});
    map.append({QStringLiteral("v2"), v2});
    map.append({QStringLiteral("v3"), v3});
    return map;
}

QList<QPair<QString, QString>> PriceListCartonUpdateParamsModel::toMap() const
{
    return {{QStringLiteral("product_code"), productCode},
            {QStringLiteral("carton_qty"), cartonQty},
            {QStringLiteral("carton_weight"), cartonWeight},
            {QStringLiteral("product_weight"), productWeight}};
}

QList<QPair<QString, QString>> PriceListStockColorUpdateParamsModel::toMap() const
{
    return {
        {QStringLiteral("product_code"), productCode}, {QStringLiteral("green"), green}, {QStringLiteral("red"), red}};
}
