/*
 * Converts one open-order line between JSON and its record, with two mandatory identifiers and
 * three optional region texts.
 */
#include "open_order_remote_model.h"

#include "catalog_wire_fields.h"

OpenOrderRemoteModel OpenOrderRemoteModel::fromMap(const QJsonObject &map)
{
    using namespace CatalogWireFields;
    constexpr const char *record = "OpenOrderRemoteModel";
    OpenOrderRemoteModel line;
    // The one-pass reader's readOpenOrder lists these same keys and rules, so a change here must
    // be made there too.
    line.partcode = requiredText(map, record, "partcode");
    line.modelId = requiredText(map, record, "model_id");
    line.dubai = textOrNone(map, record, "Dubai");
    line.china = textOrNone(map, record, "China");
    line.india = textOrNone(map, record, "India");
    return line;
}

QJsonObject OpenOrderRemoteModel::toMap() const
{
    QJsonObject map{{QStringLiteral("partcode"), partcode}, {QStringLiteral("model_id"), modelId}};
    // An empty optional is written as an explicit null, not left out: with only dubai set to "5",
    // China and India are still present as null.
    const auto put = [&map](const char *key, const std::optional<QString> &value) {
        map.insert(QLatin1String(key), value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null));
    };
    put("Dubai", dubai);
    put("China", china);
    put("India", india);
    return map;
}
