/*
 * Reads the orders analysis of one customer. The "contact" object is used twice, for the contact's
 * own texts and for the one account manager added to it. Orders stay raw JSON objects for a later
 * reader.
 */
#include "customer_orders_detail_analysis_model.h"

#include "data/models/remote/customer_analysis/analysis_reply_fields.h"
#include "data/models/remote/reply_reader.h"

#include <QJsonArray>

CustomerOrdersDetailAnalysisModel CustomerOrdersDetailAnalysisModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "CustomerOrdersDetailAnalysisModel";
    CustomerOrdersDetailAnalysisModel reply;
    reply.dateRangeText = AnalysisReplyFields::getDateRange(map);

    const QJsonValue contact = map.value(QLatin1String("contact"));
    // A missing key and a null both leave the contact at its defaults, with no manager added.
    if (!contact.isUndefined() && !contact.isNull()) {
        if (!contact.isObject())
            throw ReplyFormatError("CustomerOrdersDetailAnalysisModel: \"contact\" is not an object");
        const QJsonObject object = contact.toObject();
        // Must come before the manager is handled: it replaces the whole contact, list included,
        // and supplies the fallback address.
        reply.contact = CustomerContactDetailsModel::textsOf(object, "contact");
        CustomerAnalysisAMRemoteModel manager = CustomerAnalysisAMRemoteModel::fromMap(object);
        if (!manager.email.has_value())
            manager.email = reply.contact.email1;
        reply.contact.amsList.append(std::move(manager));
    }

    reply.ordersTotal = AnalysisReplyFields::number(map, QStringLiteral("orders_total"), record);
    // One element that is not an object fails the whole reply.
    for (const QJsonValue &entry : ReplyReader::requiredArray(map, QStringLiteral("orders"), record))
        reply.orders.append(ReplyReader::objectElement(entry, QStringLiteral("orders")));

    if (const auto analysis = ReplyReader::listOrNone(map, QStringLiteral("analysis"), record))
        reply.analysis = GraphAnalysisDataModel::listFromJson(*analysis);
    return reply;
}
