#include "price_list_product_params_model.h"

#include "data/models/remote/params/row_field.h"

namespace {

using Row = PriceListProductParamsModel;

// The fields after the part code and its prices.
const RowField<Row> kProductFields[] = {
    {u"main_category", &Row::mainCategory},
    {u"sub_category2_new", &Row::subCategory2New},
    {u"one_line_des", &Row::oneLineDes},
    {u"dubai_qty", &Row::dubaiQty},
    {u"transit_to_uae", &Row::transitToUae},
    {u"uae_office", &Row::uaeOffice},
    {u"uae_wh", &Row::uaeWh},
    {u"india_qty", &Row::indiaQty},
    {u"transit_to_in", &Row::transitToIn},
    {u"china_stock", &Row::chinaStock},
    {u"transit_to_cn", &Row::transitToCn},
    {u"carton_qty", &Row::cartonQty},
    {u"carton_weight", &Row::cartonWeight},
    {u"product_weight", &Row::productWeight},
};

} // namespace

QList<QPair<QString, QString>> PriceListProductParamsModel::toMap() const
{
    QList<QPair<QString, QString>> map{{QStringLiteral("part_code"), partCode}};
    map.append(prices);
    appendRowFields(map, *this, kProductFields);
    return map;
}

QString PriceListProductParamsModel::toJson() const
{
    return JsonTextWriter::ofRow(*this, 512);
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
    writeRowFields(json, *this, kProductFields);
}
