// The partner panel of the sample back-end: the partner's own price list, kept per partner id.
#include "sample_backend.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QJsonObject product(const char *id, const char *modelId, const char *code, const char *price, const char *stock,
                    const char *country, const char *currency = "usd", const char *symbol = "$")
{
    return {{"partner_product_id", id},  {"partner_id", "2001"},        {"model_id", modelId},
            {"product_code", code},      {"product_country", country},  {"product_currency", currency},
            {"product_price", price},    {"product_stock", stock},      {"category", "switches"},
            {"type", "managed"},         {"series", "VS-2000"},         {"one_line_des", "24-port managed PoE switch"},
            {"status", "1"},             {"updated_date", "2025-03-01 10:00:00"}, {"symbol", symbol}};
}

LoopbackResponse productList(SampleBackend &, const LoopbackRequest &request)
{
    if (request.header("authorization").isEmpty())
        return SampleBackend::refuse(QStringLiteral("Session expired"));
    const QString partnerId = request.fields.value(QStringLiteral("partner_id"));
    QJsonArray list;
    if (partnerId == QLatin1String("2001")) {
        const QString country = request.fields.value(QStringLiteral("country_iso"));
        const QByteArray iso = country.toUtf8();
        list = {product("9001", "5001", "VS-2024P", "1250", "14", iso.constData()),
                product("9002", "5002", "VS-2048P", "2100", "3", iso.constData()),
                // Priced in the partner's own currency.
                product("9003", "5003", "VS-2016P", "4590.5", "null", iso.constData(), "aed", "AED")};
    }
    QJsonObject reply{{"status", "1"}, {"message", "Success"}, {"partner_product_list", list}};
    return LoopbackResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

} // namespace

SAMPLE_BACKEND_HANDLER("PARTNER_PANEL_PRODUCT_LIST_API_URL", productList);
