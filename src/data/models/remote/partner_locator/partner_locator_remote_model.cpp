#include "partner_locator_remote_model.h"

#include "data/models/remote/reply_reader.h"

#include <QJsonArray>

PartnerLocatorRemoteModel PartnerLocatorRemoteModel::fromMap(const QJsonObject &map)
{
    PartnerLocatorRemoteModel model;
    const QJsonArray partners = ReplyReader::requiredArray(map, QStringLiteral("partners"), "The partner list");
    model.partners.reserve(partners.size());
    for (const QJsonValue &element : partners)
        model.partners.append(PartnerLocatorSinglePartnerRemoteModel::fromMap(
            ReplyReader::objectElement(element, QStringLiteral("partners"))));
    const QJsonValue filters = map.value(QLatin1String("filters"));
    if (!filters.isUndefined() && !filters.isNull())
        model.filters = PartnerLocatorFiltersRemoteModel::fromMap(
            ReplyReader::requiredObject(map, QStringLiteral("filters"), "The partner list"));
    return model;
}
