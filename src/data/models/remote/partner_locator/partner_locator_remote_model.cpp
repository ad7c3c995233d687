/*
 * Turns the partner list reply into partners and filter choices. Both fromReply overloads end in
 * fromMap: the values come from the decoded object, while the raw body supplies the key order of
 * the country entries, which QJsonObject does not keep.
 */
#include "partner_locator_remote_model.h"

#include "data/models/remote/json_key_order.h"
#include "data/models/remote/reply_reader.h"

#include <QDebug>
#include <QJsonArray>

PartnerLocatorRemoteModel PartnerLocatorRemoteModel::fromMap(const QJsonObject &map,
                                                             const QList<QStringList> &countryKeys)
{
    PartnerLocatorRemoteModel model;
    const QJsonArray partners = ReplyReader::requiredArray(map, QStringLiteral("partners"), "The partner list");
    model.partners.reserve(partners.size());
    for (const QJsonValue &element : partners) {
        if (!element.isObject()) {
            qWarning().noquote() << "The partner list: an entry is no object; dropped";
            continue;
        }
        // The catch stands inside the loop, so a partner that fails is logged and the next one is
        // still read.
        try {
            model.partners.append(PartnerLocatorSinglePartnerRemoteModel::fromMap(element.toObject()));
        } catch (const ReplyFormatError &failure) {
            qWarning().noquote() << "The partner list: a partner dropped:" << failure.what();
        }
    }
    // Undefined and null both leave the five lists empty; any other kind, such as a text, reaches
    // requiredObject and fails the whole reply.
    const QJsonValue filters = map.value(QLatin1String("filters"));
    if (!filters.isUndefined() && !filters.isNull())
        model.filters = PartnerLocatorFiltersRemoteModel::fromMap(
            ReplyReader::requiredObject(map, QStringLiteral("filters"), "The partner list"), countryKeys);
    return model;
}

PartnerLocatorRemoteModel PartnerLocatorRemoteModel::fromReply(const QByteArray &body)
{
    return fromReply(decodeReplyObject(body), body);
}

PartnerLocatorRemoteModel PartnerLocatorRemoteModel::fromReply(const QJsonObject &object, const QByteArray &body)
{
    const std::optional<QList<QStringList>> countryKeys =
        JsonKeyOrder::ofListElements(body, {QStringLiteral("filters"), QStringLiteral("countries")});
    // Without a key order the empty list makes the filters take each entry's keys sorted.
    return fromMap(object, countryKeys.value_or(QList<QStringList>()));
}
