/*
 * Reads optional numbers and the period text for analysis replies, giving none for absent values
 * and throwing on wrong types.
 */
#include "analysis_reply_fields.h"

#include "data/models/remote/reply_reader.h"

#include <QJsonValue>
#include <QStringList>

namespace AnalysisReplyFields {

std::optional<double> number(const QJsonObject &object, const QString &key, const char *record)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // isDouble holds for whole numbers too, so 12 and 12.5 pass, while the text "12" fails.
    if (!value.isDouble())
        throw ReplyFormatError(
            QStringLiteral("%1: \"%2\" is not a number").arg(QLatin1String(record), key).toStdString());
    return value.toDouble();
}

std::optional<QString> getDateRange(const QJsonObject &reply)
{
    const QJsonValue range = reply.value(QLatin1String("date_range"));
    if (range.isUndefined() || range.isNull())
        return std::nullopt;
    if (!range.isObject())
        throw ReplyFormatError("The analysis reply's \"date_range\" is not an object");
    const QJsonObject object = range.toObject();
    QStringList parts;
    // The start is appended before the end: "2024-01-01" and "2024-03-31" give "2024-01-01 -
    // 2024-03-31", and a lone end gives just "2024-03-31".
    for (const char *key : {"start_date", "end_date"})
        if (const auto text = ReplyReader::text(object, QLatin1String(key), "date_range"))
            parts.append(*text);
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" - "));
}

} // namespace AnalysisReplyFields
