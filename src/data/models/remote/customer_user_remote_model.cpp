/*
 * Reads a customer's contact person from a reply and writes it back, either as a JSON object or as
 * JSON text with a chosen key order. Both writers leave out a missing id but give the other
 * missing texts as "", so none and empty can't be told apart after writing. The active flag
 * travels under the key "default".
 */
#include "customer_user_remote_model.h"

#include "data/models/remote/reply_reader.h"

#include "data/models/remote/params/ordered_json.h"

namespace {
// Passed to each ReplyReader::text call below as the name of the record being read.
constexpr const char *kRecord = "The contact person";
}

CustomerUserRemoteModel CustomerUserRemoteModel::fromMap(const QJsonObject &map)
{
    using ReplyReader::text;
    CustomerUserRemoteModel m;
    // "cust_user_id" stands in only when "id" is missing or null. An "id" of another kind still
    // goes to the reader and is not replaced.
    const QJsonValue id = map.value(QLatin1String("id"));
    m.id = (id.isUndefined() || id.isNull()) ? text(map, QStringLiteral("cust_user_id"), kRecord)
                                             : text(map, QStringLiteral("id"), kRecord);
    m.fname = text(map, QStringLiteral("fname"), kRecord);
    m.lname = text(map, QStringLiteral("lname"), kRecord);
    m.email = text(map, QStringLiteral("email"), kRecord);
    m.whatsapp = text(map, QStringLiteral("whatsapp"), kRecord);
    m.mobile = text(map, QStringLiteral("mobile"), kRecord);
    m.designation = text(map, QStringLiteral("designation"), kRecord);
    m.isActive = jsonValueText(map.value(QLatin1String("default"))) == QLatin1String("1");
    return m;
}

QJsonObject CustomerUserRemoteModel::toMap() const
{
    QJsonObject map;
    if (id)
        map.insert(QStringLiteral("id"), *id);
    map.insert(QStringLiteral("fname"), fname.value_or(QString()));
    map.insert(QStringLiteral("lname"), lname.value_or(QString()));
    map.insert(QStringLiteral("email"), email.value_or(QString()));
    map.insert(QStringLiteral("whatsapp"), whatsapp.value_or(QString()));
    map.insert(QStringLiteral("mobile"), mobile.value_or(QString()));
    map.insert(QStringLiteral("designation"), designation.value_or(QString()));
    map.insert(QStringLiteral("default"), isActive ? QStringLiteral("1") : QStringLiteral("0"));
    return map;
}

QString CustomerUserRemoteModel::toJson() const
{
    // QJsonObject sorts its keys, so the order is held in a list of pairs instead. A field added
    // here must also be added to toMap, as the two lists are kept separately.
    OrderedJsonPairs pairs;
    if (id)
        pairs.append({QStringLiteral("id"), *id});
    pairs.append({QStringLiteral("fname"), fname.value_or(QString())});
    pairs.append({QStringLiteral("lname"), lname.value_or(QString())});
    pairs.append({QStringLiteral("email"), email.value_or(QString())});
    pairs.append({QStringLiteral("whatsapp"), whatsapp.value_or(QString())});
    pairs.append({QStringLiteral("mobile"), mobile.value_or(QString())});
    pairs.append({QStringLiteral("designation"), designation.value_or(QString())});
    pairs.append({QStringLiteral("default"), isActive ? QStringLiteral("1") : QStringLiteral("0")});
    return orderedJsonObject(pairs);
}

QString CustomerUserRemoteModel::fullName() const
{
    // Trimming removes the joining space when one name is missing: "Ann" and none give "Ann", and
    // two missing names give "".
    return (fname.value_or(QString()) + QLatin1Char(' ') + lname.value_or(QString())).trimmed();
}
