/*
 * Reads a contact person from a reply and writes one back as ordered pairs or JSON. fromMap sets
 * the id and active flag itself and leaves the inherited name and contact fields to
 * ContactPersonFields::read; toJson only serialises what toMap lists.
 */
#include "customer_user_remote_model.h"

#include "data/models/remote/customer/customer_row_keys.h"
#include "data/models/remote/reply_reader.h"

#include "data/models/remote/params/ordered_json.h"

namespace {
constexpr const char *kCustomerUserRecord = "The contact person";
}

CustomerUserRemoteModel CustomerUserRemoteModel::fromMap(const QJsonObject &map)
{
    using ReplyReader::text;
    CustomerUserRemoteModel m;
    m.id = text(map, customerRowKey(map, "id", "cust_user_id"), kCustomerUserRecord);
    m.read(map, kCustomerUserRecord);
    m.isActive = jsonValueText(map.value(QLatin1String("default"))) == QLatin1String("1");
    return m;
}

OrderedJsonPairs CustomerUserRemoteModel::toMap() const
{
    OrderedJsonPairs pairs;
    if (id)
        pairs.append({QStringLiteral("id"), *id});
    // A field that is none goes out as an empty text, so none and empty are no longer distinct
    // once written.
    pairs.append({QStringLiteral("fname"), fname.value_or(QString())});
    pairs.append({QStringLiteral("lname"), lname.value_or(QString())});
    pairs.append({QStringLiteral("email"), email.value_or(QString())});
    pairs.append({QStringLiteral("whatsapp"), whatsapp.value_or(QString())});
    pairs.append({QStringLiteral("mobile"), mobile.value_or(QString())});
    pairs.append({QStringLiteral("designation"), designation.value_or(QString())});
    pairs.append({QStringLiteral("default"), isActive ? QStringLiteral("1") : QStringLiteral("0")});
    return pairs;
}

QString CustomerUserRemoteModel::toJson() const
{
    return orderedJsonObject(toMap());
}

CustomerUserRemoteModel CustomerUserRemoteModel::copy() const
{
    return *this;
}

bool CustomerUserRemoteModel::isSamePerson(const CustomerUserRemoteModel &other) const
{
    // One server id is enough to rule out temporary ids: a saved and an unsaved person differ even
    // with equal tmpId.
    if (id || other.id)
        return id == other.id;
    // Two persons with neither id are not the same, even when a record is compared with itself.
    return tmpId && tmpId == other.tmpId;
}

QString CustomerUserRemoteModel::fullName() const
{
    // The trim removes the space left by a missing part: none and "Lee" give " Lee", then "Lee".
    return (fname.value_or(QString()) + QLatin1Char(' ') + lname.value_or(QString())).trimmed();
}
