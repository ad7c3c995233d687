#include "my_price_list_product_params_model.h"

#include "data/models/local/catalog/partner_product_local_model.h"
#include "data/models/remote/params/json_text_writer.h"

namespace {

QString valueOf(const std::optional<QString> &text)
{
    if (!text || text->isEmpty() || text->contains(QLatin1String("null")))
        return {};
    return *text;
}

} // namespace

QList<QPair<QString, QString>> MyPriceListProductParamsModel::toMap() const
{
    return {{QStringLiteral("product_code"), productCode},
            {QStringLiteral("product_country"), productCountry},
            {QStringLiteral("product_currency"), productCurrency},
            {QStringLiteral("category"), category},
            {QStringLiteral("type"), type},
            {QStringLiteral("series"), series},
            {QStringLiteral("one_line_des"), oneLineDes},
            {QStringLiteral("product_price"), productPrice},
            {QStringLiteral("product_stock"), productStock}};
}

QString MyPriceListProductParamsModel::toJson() const
{
    JsonTextWriter json(256, JsonTextWriter::Escapes::qtDocument);
    writeJson(json);
    return json.take();
}

void MyPriceListProductParamsModel::writeJson(JsonTextWriter &json) const
{
    json.beginObject();
    json.member(u"product_code", productCode);
    json.member(u"product_country", productCountry);
    json.member(u"product_currency", productCurrency);
    json.member(u"category", category);
    json.member(u"type", type);
    json.member(u"series", series);
    json.member(u"one_line_des", oneLineDes);
    json.member(u"product_price", productPrice);
    json.member(u"product_stock", productStock);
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
