/*
 * Turns a customer details reply into a model, first the customer_info object and then the
 * cus_user_list contact persons. A date that is present but unreadable fails the whole reply
 * through strictDate, just as a mistyped text does. The result is built in a local, so the caller
 * gets either the finished model or an exception.
 */
#include "customer_details_remote_model.h"

#include "data/models/remote/reply_reader.h"

#include <QJsonArray>

namespace {
constexpr const char *kRecord = "The customer details";

// Gives none only for a missing or null date; a text must parse in one of two forms. "2024-05-01
// 09:30:00" gives that moment, while "2024-02-30" fails both and throws, with the key in the
// message.
std::optional<QDateTime> strictDate(const QJsonObject &info, const QString &key)
{
    const std::optional<QString> text = ReplyReader::text(info, key, kRecord);
    if (!text)
        return std::nullopt;
    QDateTime at = QDateTime::fromString(*text, Qt::ISODate);
    if (!at.isValid())
        at = QDateTime::fromString(*text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        throw ReplyFormatError(std::string(kRecord) + " holds no date under " + key.toStdString());
    return at;
}
} // namespace

CustomerDetailsRemoteModel CustomerDetailsRemoteModel::fromMap(const QJsonObject &reply)
{
    using ReplyReader::text;
    CustomerDetailsRemoteModel m;
    const QJsonValue infoValue = reply.value(QLatin1String("customer_info"));
    // Without the object the customer fields keep their defaults and reading goes on with the
    // contact persons; another type, such as a list, fails.
    if (!infoValue.isUndefined() && !infoValue.isNull()) {
        if (!infoValue.isObject())
            throw ReplyFormatError("The customer details hold no customer_info object");
        const QJsonObject info = infoValue.toObject();
        m.customerId = text(info, QStringLiteral("customer_id"), kRecord);
        m.partnerId = text(info, QStringLiteral("partner_id"), kRecord);
        m.partnerRole = text(info, QStringLiteral("partner_role"), kRecord);
        m.companyName = text(info, QStringLiteral("company_name"), kRecord);
        m.email = text(info, QStringLiteral("email"), kRecord);
        m.email2 = text(info, QStringLiteral("email2"), kRecord);
        m.unsubscribe = text(info, QStringLiteral("unsubscribe"), kRecord);
        // An unreadable date here stops the read before the members below and the contact persons
        // are looked at.
        m.unsubscribeDate = strictDate(info, QStringLiteral("unsubscribe_date"));
        m.unsubscribeReason = text(info, QStringLiteral("unsubscribe_reason"), kRecord);
        m.countryCode = text(info, QStringLiteral("country_code"), kRecord);
        m.office = text(info, QStringLiteral("office"), kRecord);
        m.website = text(info, QStringLiteral("website"), kRecord);
        m.country = text(info, QStringLiteral("country"), kRecord);
        m.state = text(info, QStringLiteral("state"), kRecord);
        m.city = text(info, QStringLiteral("city"), kRecord);
        m.currency = text(info, QStringLiteral("currency"), kRecord);
        m.trn = text(info, QStringLiteral("trn"), kRecord);
        m.billingAddress = text(info, QStringLiteral("billing_address"), kRecord);
        m.shippingAddress = text(info, QStringLiteral("shipping_address"), kRecord);
        m.type = text(info, QStringLiteral("type"), kRecord);
        m.addedDate = strictDate(info, QStringLiteral("added_date"));
        m.status = text(info, QStringLiteral("status"), kRecord);
    }
    const QJsonValue users = reply.value(QLatin1String("cus_user_list"));
    // Missing and null both mean no contact persons, not an error.
    if (!users.isUndefined() && !users.isNull()) {
        if (!users.isArray())
            throw ReplyFormatError("The customer details hold no cus_user_list list");
        // Appending keeps the server's order. Entries aren't skipped: one that fromMap rejects
        // fails the whole reply.
        for (const QJsonValue &entry : users.toArray())
            m.cusUserList.append(
                CustomerUserRemoteModel::fromMap(ReplyReader::objectElement(entry, QStringLiteral("cus_user_list"))));
    }
    return m;
}
