#include "price_list_product_params_model.h"

#include "data/models/remote/params/ordered_json.h"

QList<QPair<QString, QString>> PriceListProductParamsModel::toMap() const
{
    QList<QPair<QString, QString>> map{{QStringLiteral("part_code"), partCode}};
    map.append(prices);
    map.append({
        {QStringLiteral("main_category"), mainCategory},
        {QStringLiteral("sub_category2_new"), subCategory2New},
        {QStringLiteral("one_line_des"), oneLineDes},
        {QStringLiteral("dubai_qty"), dubaiQty},
        {QStringLiteral("transit_to_uae"), transitToUae},
        {QStringLiteral("uae_office"), uaeOffice},
        {QStringLiteral("uae_wh"), uaeWh},
        {QStringLiteral("india_qty"), indiaQty},
        {QStringLiteral("transit_to_in"), transitToIn},
        {QStringLiteral("china_stock"), chinaStock},
        {QStringLiteral("transit_to_cn"), transitToCn},
        {QStringLiteral("carton_qty"), cartonQty},
        {QStringLiteral("carton_weight"), cartonWeight},
        {QStringLiteral("product_weight"), productWeight},
    });
    return map;
}

QString PriceListProductParamsModel::toJson() const
{
    OrderedJsonPairs pairs;
    for (const auto &entry : toMap())
        pairs.append({entry.first, entry.second});
    return orderedJsonObject(pairs);
}
