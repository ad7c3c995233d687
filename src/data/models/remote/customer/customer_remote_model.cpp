/*
 * Builds a customer from two replies with different keys: fromMap reads a search entry,
 * fromExistingAccountMap an account object. Both read texts through a textOf lambda that names the
 * record in errors, but fromMap drops wrong types for a few members through customerTextOnly. In
 * fromMap, dates go through customerLenientDate, and customerRowKey picks between alternative
 * keys.
 */
#include "data/models/remote/customer/customer_remote_model.h"

#include "customer_lenient_date.h"
#include "customer_row_keys.h"

#include "data/models/remote/reply_reader.h"

#include <QStringList>

namespace {
constexpr const char *kCustomerEntryRecord = "The customer entry";
constexpr const char *kExistingAccountRecord = "The existing account";

// A text, or none for any other kind of value (numbers are dropped, not errors).
std::optional<QString> customerTextOnly(const QJsonObject &map, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}
} // namespace

CustomerRemoteModel CustomerRemoteModel::fromMap(const QJsonObject &map)
{
    using ReplyReader::text;
    const auto textOf = [&map](const char *key) { return text(map, QLatin1String(key), kCustomerEntryRecord); };
    CustomerRemoteModel m;
    // The key is chosen before the type is checked: with "email1": 5 and a good "email", email1 is
    // picked and the entry fails, with no second try.
    const QJsonValue mail = map.value(customerRowKey(map, "email1", "email"));
    if (!mail.isString())
        throw ReplyFormatError(std::string(kCustomerEntryRecord) + " holds no text under email1 or email");
    m.email = mail.toString();
    m.id = textOf("id");
    m.value = textOf("value");
    m.type = textOf("type");
    m.country = textOf("country");
    m.currency = textOf("currency");
    m.companyName = textOf("text");
    m.contactPerson = textOf("contact_person");
    m.whatsapp = textOf("whatsapp");
    m.email2 = textOf("email2");
    m.countryIso2 = textOf("country_iso2");
    m.amName = textOf("am_name");
    m.am = customerTextOnly(map, "am");
    m.cusStatus = customerTextOnly(map, "cus_status");
    m.lockedBy = customerTextOnly(map, "locked_by");
    // A number here fails in textOf, whereas a number under the two lock dates below becomes none
    // in customerTextOnly.
    m.expiryDate = customerLenientDate(textOf("expiry_date"));
    m.expired = jsonValueText(map.value(QLatin1String("expired"))) == QLatin1String("1");
    // A missing flag reads as none, which doesn't equal "1", so the customer counts as not locked.
    m.isLocked = text(map, customerRowKey(map, "isLocked", "is_locked"), kCustomerEntryRecord) == QStringLiteral("1");
    m.lockDate = customerLenientDate(customerTextOnly(map, "lock_date"));
    m.lockReleaseDate = customerLenientDate(customerTextOnly(map, "lock_release_date"));
    return m;
}

CustomerRemoteModel CustomerRemoteModel::fromExistingAccountMap(const QJsonObject &map)
{
    using ReplyReader::text;
    const auto textOf = [&map](const char *key) { return text(map, QLatin1String(key), kExistingAccountRecord); };
    // Expiry, lock and status members are not read here and keep their defaults, so isLocked being
    // false doesn't mean the server said so.
    CustomerRemoteModel m;
    m.id = textOf("customer_id");
    m.value = textOf("country_code");
    m.type = textOf("type");
    m.country = textOf("country");
    m.email = textOf("email");
    m.currency = textOf("currency");
    m.companyName = textOf("company_name");
    m.whatsapp = textOf("whatsapp");
    m.email2 = textOf("email2");
    m.am = textOf("am");
    m.amName = textOf("am_name");
    const QJsonValue first = map.value(QLatin1String("name"));
    const QJsonValue last = map.value(QLatin1String("lname"));
    // Both names must be texts, else contactPerson stays none. Blank parts are dropped before
    // joining: " Ann " and "  " give "Ann", and two blank names give an empty text rather than
    // none.
    if (first.isString() && last.isString()) {
        QStringList parts;
        for (const QString &part : {first.toString().trimmed(), last.toString().trimmed()})
            if (!part.isEmpty())
                parts.append(part);
        m.contactPerson = parts.join(QLatin1Char(' '));
    }
    return m;
}
