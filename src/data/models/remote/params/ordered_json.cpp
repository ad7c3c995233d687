#include "ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace {
// A value in JSON form, escapes included (a one-element array without its brackets).
QString jsonText(const QJsonValue &value)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}
} // namespace

QString orderedJsonObject(const OrderedJsonPairs &pairs)
{
    QStringList parts;
    parts.reserve(pairs.size());
    for (const auto &pair : pairs)
        parts.append(jsonText(pair.first) + QLatin1Char(':') + jsonText(pair.second));
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString jsonArrayOfTexts(const QStringList &objects)
{
    return QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
}
