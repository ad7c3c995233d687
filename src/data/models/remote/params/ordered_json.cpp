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

// A text in JSON form, escaped as QJsonDocument escapes it. Texts are nearly every value of a
// request: a document per key and value made a 500-line shipment slow to encode.
void appendJsonString(QString &out, QStringView text)
{
    static constexpr char kHexDigits[] = "0123456789abcdef";
    out += QLatin1Char('"');
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\b': out += QLatin1String("\\b"); break;
        case u'\f': out += QLatin1String("\\f"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default:
            if (u < 0x20) {
                out += QLatin1String("\\u00");
                out += QLatin1Char(kHexDigits[u >> 4]);
                out += QLatin1Char(kHexDigits[u & 0xf]);
            } else {
                out += c;
            }
        }
    }
    out += QLatin1Char('"');
}

void appendJsonValue(QString &out, const QJsonValue &value)
{
    if (value.isString())
        appendJsonString(out, value.toString());
    else
        out += jsonText(value);
}
} // namespace

QString orderedJsonObject(const OrderedJsonPairs &pairs)
{
    QString text;
    text.reserve(64 * pairs.size());
    text += QLatin1Char('{');
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        appendJsonString(text, pairs.at(i).first);
        text += QLatin1Char(':');
        appendJsonValue(text, pairs.at(i).second);
    }
    text += QLatin1Char('}');
    return text;
}

QString jsonArrayOfTexts(const QStringList &objects)
{
    return QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
}
