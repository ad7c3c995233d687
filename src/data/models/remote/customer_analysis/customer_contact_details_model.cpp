/*
 * Builds the contact card in two layers: textsOf reads the four texts, and fromMap starts from
 * that card and adds the account managers.
 */
#include "customer_contact_details_model.h"

#include "data/models/remote/reply_reader.h"

#include <QJsonArray>

// The caller passes its own record name for the error messages; amsList stays empty.
CustomerContactDetailsModel CustomerContactDetailsModel::textsOf(const QJsonObject &map, const char *record)
{
    CustomerContactDetailsModel contact;
    contact.companyName = ReplyReader::text(map, QStringLiteral("company_name"), record);
    contact.email1 = ReplyReader::text(map, QStringLiteral("email1"), record);
    contact.email2 = ReplyReader::text(map, QStringLiteral("email2"), record);
    contact.country = ReplyReader::text(map, QStringLiteral("country"), record);
    return contact;
}

CustomerContactDetailsModel CustomerContactDetailsModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "CustomerContactDetailsModel";
    CustomerContactDetailsModel contact = textsOf(map, record);
    const QString key = QStringLiteral("ams_list");
    // A null list gives none here and skips the read, which leaves amsList empty.
    if (const auto ams = ReplyReader::listOrNone(map, key, record))
        contact.amsList = ReplyReader::records<CustomerAnalysisAMRemoteModel>(*ams, key);
    return contact;
}
