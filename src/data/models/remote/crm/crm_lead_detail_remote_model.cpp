/*
 * Reads the details reply of one customer into CrmLeadDetailRemoteModel and prints that model as
 * text. The data sits on two levels: the plain fields, tags and labels are in the "customer"
 * object, while the account manager and the contact people lie beside it in the response. Nested
 * records are read by their own fromMap, and nothing here catches a ReplyFormatError, so one that
 * gets out of them fails the whole details. The crmDetailPrint overloads serve toString.
 */
#include "crm_lead_detail_remote_model.h"

#include "data/models/remote/customer/customer_row_keys.h"
#include "data/models/remote/reply_reader.h"

namespace {
constexpr const char *kCrmDetailRecord = "The customer details";
constexpr const char *kCrmAmRecord = "The customer's account manager";
constexpr const char *kCrmUserRecord = "A contact person";

// The lock flag of the details: a text ("1" locked), or JSON true.
bool crmDetailLockFlag(const QJsonObject &map, const QString &key)
{
    // JSON booleans are answered before the strict read, which is meant for texts. So true gives
    // locked, false gives unlocked, and "1" goes on to strictFlag.
    const QJsonValue value = map.value(key);
    if (value.isBool())
        return value.toBool();
    return ReplyReader::strictFlag(map, key, kCrmDetailRecord);
}

// One overload for each kind of field, chosen by the argument's type. An empty text prints as
// nothing and so stays apart from a missing one, but a field holding the text "null" prints just
// like a missing one.
QString crmDetailPrint(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("null");
}

QString crmDetailPrint(const std::optional<QDateTime> &value)
{
    // Milliseconds are written even when zero: a time of 10:30:00 ends in 10:30:00.000. An invalid
    // QDateTime would give an empty text, not "null".
    return value ? value->toString(Qt::ISODateWithMs) : QStringLiteral("null");
}

// A string literal passed to crmDetailPrint would land here, since a pointer converts to bool
// before a class conversion is considered; pass a QString instead.
QString crmDetailPrint(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

CrmLeadAmDetailRemoteModel CrmLeadAmDetailRemoteModel::fromMap(const QJsonObject &map)
{
    const auto textOf = [&map](const char *key) { return ReplyReader::text(map, QLatin1String(key), kCrmAmRecord); };
    // Filled by position: the four keys must stay in the struct's field order, as all four fields
    // have the same type.
    return {textOf("id"), textOf("name"), textOf("email"), textOf("whatsapp")};
}

CrmLeadUserDetailRemoteModel CrmLeadUserDetailRemoteModel::fromMap(const QJsonObject &map)
{
    using namespace ReplyReader;
    CrmLeadUserDetailRemoteModel m;
    // The inherited part is filled by ContactPersonFields; "default" is the one field this struct
    // adds to it.
    m.read(map, kCrmUserRecord);
    m.isDefault = flag(map, QStringLiteral("default"));
    (void)text(map, customerRowKey(map, "id", "cust_user_id"), kCrmUserRecord);
    return m;
}

CrmLeadDetailRemoteModel CrmLeadDetailRemoteModel::fromMap(const QJsonObject &response)
{
    using namespace ReplyReader;
    // The shorthands below capture c, so a key given to textOf, dateOf or strict is looked up
    // inside "customer". Members beside it, such as "am" and "cus_user_list", have to be read from
    // `response`.
    const QJsonObject c = requiredObject(response, QStringLiteral("customer"), kCrmDetailRecord);
    const auto textOf = [&c](const char *key) { return text(c, QLatin1String(key), kCrmDetailRecord); };
    const auto dateOf = [&c](const char *key) { return date(c, QLatin1String(key)); };
    const auto strict = [&c](const char *key) { return strictFlag(c, QLatin1String(key), kCrmDetailRecord); };
    CrmLeadDetailRemoteModel m;
    m.customerId = requiredText(c, QStringLiteral("id"), kCrmDetailRecord);
    m.value = textOf("value");
    m.type = textOf("type");
    m.country = textOf("country");
    m.email = textOf("email");
    m.currency = textOf("currency");
    m.customerName = textOf("text");
    m.personName = textOf("contact_person");
    m.whatsapp = textOf("whatsapp");
    m.email2 = textOf("email2");
    m.countryIso2 = textOf("country_iso2");
    m.amName = textOf("am_name");
    m.expiredDate = dateOf("expired_date");
    m.expired = strict("expired");
    m.customerCode = textOf("customer_code");
    m.partnerId = textOf("partner_id");
    m.partnerRole = textOf("partner_role");
    m.unsubscribe = strict("unsubscribe");
    m.unsubscribeDate = dateOf("unsubscribe_date");
    m.unsubscribeReason = textOf("unsubscribe_reason");
    m.office = textOf("office");
    m.website = textOf("website");
    m.state = textOf("state");
    m.city = textOf("city");
    m.trn = textOf("trn");
    m.billingAddress = textOf("billing_address");
    m.shippingAddress = textOf("shipping_address");
    m.remark = textOf("remark");
    m.open = textOf("open");
    m.fromPriceList = textOf("from_pricelist");
    m.addedDate = dateOf("added_date");
    m.status = strict("status");
    // Looked up in the response, not in c. When there is no such object the field stays empty, and
    // toString prints it as "null".
    if (const auto am = objectOrNone(response, QStringLiteral("am")))
        m.am = CrmLeadAmDetailRemoteModel::fromMap(*am);
    m.lockedBy = textOf("locked_by");
    // These keys differ from the field names: "lock_date" fills lockedDate and "lock_release_date"
    // fills releaseDate.
    m.lockedDate = dateOf("lock_date");
    m.releaseDate = dateOf("lock_release_date");
    m.unlockDate = dateOf("unlock_date");
    const QString tagsKey = QStringLiteral("tags");
    m.tags = list<QString>(c, tagsKey, [](const QJsonValue &element) {
        // QJsonValue::toString gives an empty string for a value that is not a text, so without
        // this test a tag sent as the number 5 would turn into an empty tag instead of failing the
        // details.
        if (!element.isString())
            throw ReplyFormatError("The customer details: an element of \"tags\" is not a text");
        return element.toString();
    });
    m.labels = recordList<CrmLabelRemoteModel>(c, QStringLiteral("labels"));
    // The key is chosen first and then read once, so a single spelling decides the lock.
    m.isLocked = crmDetailLockFlag(c, customerRowKey(c, "isLocked", "is_locked"));
    m.lastOrderDate = dateOf("last_order_date");
    m.lastQuoteDate = dateOf("last_quote_date");
    m.lastInteractedDate = dateOf("last_interacted_date");
    m.lastStatus = textOf("last_status");
    m.customerStatus = textOf("cus_status");
    m.users = recordList<CrmLeadUserDetailRemoteModel>(response, QStringLiteral("cus_user_list"));
    return m;
}

QString CrmLeadDetailRemoteModel::toString() const
{
    const auto p = [](const auto &value) { return crmDetailPrint(value); };
    // The list is kept by hand: a new field joins the defaulted operator== by itself but is
    // printed only when added here. Labels and contact people appear as counts (two labels give
    // "labels: [2 labels]") and the manager by id alone, so unequal models can print alike. Tags
    // are joined unescaped: the tags "a" and "b" look the same as the one tag "a, b".
    QStringList parts{
        QStringLiteral("customerId: ") + customerId,
        QStringLiteral("value: ") + p(value),
        QStringLiteral("type: ") + p(type),
        QStringLiteral("country: ") + p(country),
        QStringLiteral("email: ") + p(email),
        QStringLiteral("currency: ") + p(currency),
        QStringLiteral("customerName: ") + p(customerName),
        QStringLiteral("personName: ") + p(personName),
        QStringLiteral("whatsapp: ") + p(whatsapp),
        QStringLiteral("email2: ") + p(email2),
        QStringLiteral("countryIso2: ") + p(countryIso2),
        QStringLiteral("amName: ") + p(amName),
        QStringLiteral("expiredDate: ") + p(expiredDate),
        QStringLiteral("expired: ") + p(expired),
        QStringLiteral("customerCode: ") + p(customerCode),
        QStringLiteral("partnerId: ") + p(partnerId),
        QStringLiteral("partnerRole: ") + p(partnerRole),
        QStringLiteral("unsubscribe: ") + p(unsubscribe),
        QStringLiteral("unsubscribeDate: ") + p(unsubscribeDate),
        QStringLiteral("unsubscribeReason: ") + p(unsubscribeReason),
        QStringLiteral("office: ") + p(office),
        QStringLiteral("website: ") + p(website),
        QStringLiteral("state: ") + p(state),
        QStringLiteral("city: ") + p(city),
        QStringLiteral("trn: ") + p(trn),
        QStringLiteral("billingAddress: ") + p(billingAddress),
        QStringLiteral("shippingAddress: ") + p(shippingAddress),
        QStringLiteral("remark: ") + p(remark),
        QStringLiteral("open: ") + p(open),
        QStringLiteral("fromPriceList: ") + p(fromPriceList),
        QStringLiteral("addedDate: ") + p(addedDate),
        QStringLiteral("status: ") + p(status),
        QStringLiteral("am: ")
            + (am ? QStringLiteral("CrmLeadAmDetailRemoteModel(%1)").arg(p(am->id)) : QStringLiteral("null")),
        QStringLiteral("lockedBy: ") + p(lockedBy),
        QStringLiteral("lockedDate: ") + p(lockedDate),
        QStringLiteral("releaseDate: ") + p(releaseDate),
        QStringLiteral("unlockDate: ") + p(unlockDate),
        QStringLiteral("tags: [") + tags.join(QStringLiteral(", ")) + QLatin1Char(']'),
        QStringLiteral("labels: [%1 labels]").arg(labels.size()),
        QStringLiteral("isLocked: ") + p(isLocked),
        QStringLiteral("lastOrderDate: ") + p(lastOrderDate),
        QStringLiteral("lastQuoteDate: ") + p(lastQuoteDate),
        QStringLiteral("lastInteractedDate: ") + p(lastInteractedDate),
        QStringLiteral("lastStatus: ") + p(lastStatus),
        QStringLiteral("customerStatus: ") + p(customerStatus),
        QStringLiteral("users: [%1 users]").arg(users.size()),
    };
    return QStringLiteral("CrmLeadDetailRemoteModel(") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}
