/*
 * Writes one product row either as a list of pairs or straight into a JSON writer. Both ways put
 * the part code first, then the prices, then the fields of one shared table, so a field added to
 * the table appears in both.
 */
#include "price_list_product_params_model.h"

#include "data/models/remote/params/row_field.h"

namespace {

using PriceRow = PriceListProductParamsModel;

// The fields after the part code and its prices.
const RowField<PriceRow> kPriceProductFields[] = {
    {u"main_category", &PriceRow::mainCategory},
    {u"sub_category2_new", &PriceRow::subCategory2New},
    {u"one_line_des", &PriceRow::oneLineDes},
    {u"dubai_qty", &PriceRow::dubaiQty},
    {u"transit_to_uae", &PriceRow::transitToUae},
    {u"uae_office", &PriceRow::uaeOffice},
    {u"uae_wh", &PriceRow::uaeWh},
    {u"india_qty", &PriceRow::indiaQty},
    {u"transit_to_in", &PriceRow::transitToIn},
    {u"china_stock", &PriceRow::chinaStock},
    {u"transit_to_cn", &PriceRow::transitToCn},
    {u"carton_qty", &PriceRow::cartonQty},
    {u"carton_weight", &PriceRow::cartonWeight},
    {u"product_weight", &PriceRow::productWeight},
};

} // namespace

QList<QPair<QString, QString>> PriceListProductParamsModel::toMap() const
{
    QList<QPair<QString, QString>> map{{QStringLiteral("part_code"), partCode}};
    // The price keys vary from row to row, so they come from the data and not from the table.
    map.append(prices);
    appendRowFields(map, *this, kPriceProductFields);
    return map;
}

QString PriceListProductParamsModel::toJson() const
{
    return JsonTextWriter::ofRow(*this, 512);
}

// Adds the braces around writeMembers; a caller that has opened an object itself calls
// writeMembers directly, or the row would be nested in a second object.
void PriceListProductParamsModel::writeJson(JsonTextWriter &json) const
{
    json.beginObject();
    writeMembers(json);
    json.endObject();
}

void PriceListProductParamsModel::writeMembers(JsonTextWriter &json) const
{
    // This order must stay that of toMap: part code, prices, table.
    json.member(u"part_code", partCode);
    for (const auto &price : prices)
        json.member(price.first, price.second);
    writeRowFields(json, *this, kPriceProductFields);
}
