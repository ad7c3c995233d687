/*
 * Turns stored partner products into price-list download rows and writes each row as key-value
 * pairs or JSON. One table of keys and member pointers drives both outputs, so they cannot drift
 * apart; the conversion fills a row beforehand, passing each value through one text filter.
 */
#include "my_price_list_product_params_model.h"

#include "data/models/local/catalog/partner_product_local_model.h"
#include "data/models/remote/params/row_field.h"

namespace {

using Row = MyPriceListProductParamsModel;

// Entry order is output order, for toMap() and writeJson() alike. A new column needs its entry
// here as well as its member and its line in the conversion.
const RowField<Row> kProductFields[] = {
    {u"product_code", &Row::productCode},
    {u"product_country", &Row::productCountry},
    {u"product_currency", &Row::productCurrency},
    {u"category", &Row::category},
    {u"type", &Row::type},
    {u"series", &Row::series},
    {u"one_line_des", &Row::oneLineDes},
    {u"product_price", &Row::productPrice},
    {u"product_stock", &Row::productStock},
};

// The "null" test is a case-sensitive search anywhere in the text: "null" and "null AED" both give
// "", while "NULL" is kept.
QString valueOf(const std::optional<QString> &text)
{
    if (!text || text->isEmpty() || text->contains(QLatin1String("null")))
        return {};
    return *text;
}

} // namespace

QList<QPair<QString, QString>> MyPriceListProductParamsModel::toMap() const
{
    QList<QPair<QString, QString>> map;
    map.reserve(std::size(kProductFields));
    appendRowFields(map, *this, kProductFields);
    return map;
}

QString MyPriceListProductParamsModel::toJson() const
{
    return JsonTextWriter::ofRow(*this, 256, JsonTextWriter::Escapes::qtDocument);
}

void MyPriceListProductParamsModel::writeJson(JsonTextWriter &json) const
{
    json.beginObject();
    writeRowFields(json, *this, kProductFields);
    json.endObject();
}

MyPriceListProductParamsModel convertPriceListProductModel(const PartnerProductLocalModel &product)
{
    MyPriceListProductParamsModel row;
    row.productCode = valueOf(product.partcode);
    row.productCountry = valueOf(product.country);
    row.productCurrency = valueOf(product.currency);
    row.category = valueOf(product.category);
    row.type = valueOf(product.type);
    row.series = valueOf(product.series);
    row.oneLineDes = valueOf(product.onelineDescription);
    row.productPrice = valueOf(product.price);
    row.productStock = valueOf(product.stock);
    return row;
}
