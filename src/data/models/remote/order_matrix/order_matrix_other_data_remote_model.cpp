/*
 * Reads one aggregate row, in which any field may be absent. Figures, id and name go through a
 * lenient reader that takes the text of any value, while the type and country go through a strict
 * one that fails on anything but a text.
 */
#include "order_matrix_other_data_remote_model.h"

#include "data/models/remote/reply_reader.h"

namespace {

constexpr const char *kOrderAggregateRecord = "An order aggregate row";

std::optional<QString> orderAggregateValueText(const QJsonObject &map, const char *key)
{
    return ReplyReader::valueText(map, QString::fromLatin1(key));
}

// " Spain " gives "Spain"; a missing or blank text gives none, so a caller has one empty case to
// test instead of two.
std::optional<QString> orderAggregateTrimmedText(const QJsonObject &map, const QString &key)
{
    const std::optional<QString> text = ReplyReader::text(map, key, kOrderAggregateRecord);
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}

} // namespace

OrderMatrixOtherDataRemoteModel OrderMatrixOtherDataRemoteModel::fromMap(const QJsonObject &map)
{
    OrderMatrixOtherDataRemoteModel row;
    row.id = orderAggregateValueText(map, "id");
    row.name = orderAggregateValueText(map, "name");
    row.customType = orderAggregateTrimmedText(map, QStringLiteral("custom_type"));
    row.customerCountry = orderAggregateTrimmedText(map, QStringLiteral("customer_country"));
    row.price = orderAggregateValueText(map, "price");
    row.shipmentQty = orderAggregateValueText(map, "shipment_qty");
    row.percentage = orderAggregateValueText(map, "percentage");
    row.stockPercentage = orderAggregateValueText(map, "stock_percentage");
    return row;
}
