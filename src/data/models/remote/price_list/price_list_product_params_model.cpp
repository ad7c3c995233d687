#include "price_list_product_params_model.h"

#include "data/models/remote/params/json_text_writer.h"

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
    JsonTextWriter json(512);
    writeJson(json);
    return json.take();
}

void PriceListProductParamsModel::writeJson(JsonTextWriter &json) const
{
    json.beginObject();
    writeMembers(json);
    json.endObject();
}

void PriceListProductParamsModel::writeMembers(JsonTextWriter &json) const
{
    json.member(u"part_code", partCode);
    for (const auto &price : prices)
        json.member(price.first, price.second);
    json.member(u"main_category", mainCategory);
    json.member(u"sub_category2_new", subCategory2New);
    json.member(u"one_line_des", oneLineDes);
    json.member(u"dubai_qty", dubaiQty);
    json.member(u"transit_to_uae", transitToUae);
    json.member(u"uae_office", uaeOffice);
    json.member(u"uae_wh", uaeWh);
    json.member(u"india_qty", indiaQty);
    json.member(u"transit_to_in", transitToIn);
    json.member(u"china_stock", chinaStock);
    json.member(u"transit_to_cn", transitToCn);
    json.member(u"carton_qty", cartonQty);
    json.member(u"carton_weight", cartonWeight);
    json.member(u"product_weight", productWeight);
}
