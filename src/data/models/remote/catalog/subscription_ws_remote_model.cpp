/*
 * Reads the change poll's reply into four lists of change stamps, one for products and three for
 * kinds of guide. The reply's fromMap sends each list through listOf, which makes a missing list
 * empty. Product and guide entries both get their date from requiredStamp, so neither kind can be
 * built without a valid one.
 */
#include "subscription_ws_remote_model.h"

#include "catalog_wire_fields.h"

#include "data/models/remote/reply_reader.h"

using namespace CatalogWireFields;

namespace {

// A text that is present but does not parse comes back as an invalid date, which is turned into an
// error here so that no caller compares against it. `record` puts the name of the entry's type in
// the message.
QDateTime requiredStamp(const QJsonObject &map, const char *record)
{
    const QDateTime stamp = parseDateTime(requiredText(map, record, "last_modified"));
    if (!stamp.isValid())
        throw ReplyFormatError(std::string(record) + ": \"last_modified\" is not a date-time");
    return stamp;
}

// The records of a list of the reply; a missing or null list gives none.
template<class Record>
QList<Record> listOf(const QJsonObject &map, const char *key)
{
    // After this a missing list and an empty one look the same to the caller.
    return recordsOrNone<Record>(map, "SubscriptionWsRemoteModel", key).value_or(QList<Record>());
}

} // namespace

SubscriptionWsProductsRemoteModel SubscriptionWsProductsRemoteModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "SubscriptionWsProductsRemoteModel";
    SubscriptionWsProductsRemoteModel product;
    product.modelId = requiredText(map, record, "model_id");
    product.lastModified = requiredStamp(map, record);
    return product;
}

// The guide's id must be present as a text but is not kept, so afterwards an entry is known by its
// model ids and stamp alone.
SubscriptionWsGuidesRemoteModel SubscriptionWsGuidesRemoteModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "SubscriptionWsGuidesRemoteModel";
    SubscriptionWsGuidesRemoteModel guide;
    (void)requiredText(map, record, "guide_id");
    // A missing list is accepted here, so a guide may carry a stamp and serve no model.
    guide.modelIds = textArrayOrNone(map, record, "model_ids").value_or(QStringList());
    guide.lastModified = requiredStamp(map, record);
    return guide;
}

SubscriptionWsRemoteModel SubscriptionWsRemoteModel::fromMap(const QJsonObject &map)
{
    SubscriptionWsRemoteModel reply;
    reply.products = listOf<SubscriptionWsProductsRemoteModel>(map, "products");
    reply.cliGuides = listOf<SubscriptionWsGuidesRemoteModel>(map, "cli_guides");
    reply.guiGuides = listOf<SubscriptionWsGuidesRemoteModel>(map, "gui_guides");
    reply.datasheetGuides = listOf<SubscriptionWsGuidesRemoteModel>(map, "datasheet_guides");
    return reply;
}
