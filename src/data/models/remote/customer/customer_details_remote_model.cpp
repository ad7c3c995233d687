/*
 * Turns one customer details reply into a model in two independent steps: the texts and dates
 * under customer_info, then the contact persons under cus_user_list. Texts come through
 * ReplyReader::text, while dates also pass through customerLenientDate. The model is built in a
 * local and returned at the end, so a failure on the way hands the caller no half-filled record.
 */
#include "customer_details_remote_model.h"

#include "customer_lenient_date.h"

#include "data/models/remote/reply_reader.h"

#include <QJsonArray>

namespace {
constexpr const char *kCustomerDetailsRecord = "The customer details";

// A date that the details cannot read empties that field alone: the customer still opens.
std::optional<QDateTime> detailsDate(const QJsonObject &info, const QString &key)
{
    // The type check comes first and stays strict: the text "2024-02-30" gives none because there
    // is no such day, but the number 20240230 fails the whole reply.
    return customerLenientDate(ReplyReader::text(info, key, kCustomerDetailsRecord));
}
} // namespace

CustomerDetailsRemoteModel CustomerDetailsRemoteModel::fromMap(const QJsonObject &reply)
{
    using ReplyReader::text;
    CustomerDetailsRemoteModel m;
    const QJsonValue infoValue = reply.value(QLatin1String("customer_info"));
    // Missing or null is allowed and leaves the customer's own fields at none; the contact persons
    // below are still read.
    if (!infoValue.isUndefined() && !infoValue.isNull()) {
        if (!infoValue.isObject())
            throw ReplyFormatError("The customer details hold no customer_info object");
        const QJsonObject info = infoValue.toObject();
        m.customerId = text(info, QStringLiteral("customer_id"), kCustomerDetailsRecord);
        m.partnerId = text(info, QStringLiteral("partner_id"), kCustomerDetailsRecord);
        m.partnerRole = text(info, QStringLiteral("partner_role"), kCustomerDetailsRecord);
        m.companyName = text(info, QStringLiteral("company_name"), kCustomerDetailsRecord);
        m.email = text(info, QStringLiteral("email"), kCustomerDetailsRecord);
        m.email2 = text(info, QStringLiteral("email2"), kCustomerDetailsRecord);
        // Kept as the server's text, not turned into a flag, so a JSON true or number here counts
        // as mistyped and fails.
        m.unsubscribe = text(info, QStringLiteral("unsubscribe"), kCustomerDetailsRecord);
        m.unsubscribeDate = detailsDate(info, QStringLiteral("unsubscribe_date"));
        m.unsubscribeReason = text(info, QStringLiteral("unsubscribe_reason"), kCustomerDetailsRecord);
        m.countryCode = text(info, QStringLiteral("country_code"), kCustomerDetailsRecord);
        m.office = text(info, QStringLiteral("office"), kCustomerDetailsRecord);
        m.website = text(info, QStringLiteral("website"), kCustomerDetailsRecord);
        m.country = text(info, QStringLiteral("country"), kCustomerDetailsRecord);
        m.state = text(info, QStringLiteral("state"), kCustomerDetailsRecord);
        m.city = text(info, QStringLiteral("city"), kCustomerDetailsRecord);
        m.currency = text(info, QStringLiteral("currency"), kCustomerDetailsRecord);
        m.trn = text(info, QStringLiteral("trn"), kCustomerDetailsRecord);
        m.billingAddress = text(info, QStringLiteral("billing_address"), kCustomerDetailsRecord);
        m.shippingAddress = text(info, QStringLiteral("shipping_address"), kCustomerDetailsRecord);
        m.type = text(info, QStringLiteral("type"), kCustomerDetailsRecord);
        m.addedDate = detailsDate(info, QStringLiteral("added_date"));
        m.status = text(info, QStringLiteral("status"), kCustomerDetailsRecord);
    }
    const QJsonValue users = reply.value(QLatin1String("cus_user_list"));
    // An absent list leaves cusUserList empty, so afterwards it can't be told from an empty list
    // in the reply.
    if (!users.isUndefined() && !users.isNull()) {
        if (!users.isArray())
            throw ReplyFormatError("The customer details hold no cus_user_list list");
        m.cusUserList = ReplyReader::records<CustomerUserRemoteModel>(users.toArray(), QStringLiteral("cus_user_list"));
    }
    return m;
}
