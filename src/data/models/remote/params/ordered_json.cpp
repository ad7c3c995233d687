#include "ordered_json.h"

#include "json_text_writer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace {
// A value other than a text in JSON form (a one-element array without its brackets).
QString jsonText(const QJsonValue &value)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}
} // namespace

QString orderedJsonObject(const OrderedJsonPairs &pairs)
{
    // Texts are nearly every value of a request: a document per key and value made a 500-line
    // shipment slow to encode.
    JsonTextWriter json(64 * pairs.size());
    json.beginObject();
    for (const auto &pair : pairs) {
        if (pair.second.isString()) {
            json.member(pair.first, pair.second.toString());
        } else {
            json.key(pair.first);
            json.raw(jsonText(pair.second));
        }
    }
    json.endObject();
    return json.take();
}

QString jsonArrayOfTexts(const QStringList &objects)
{
    return QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
}
