/*
 * Reads a state and its cities from a reply object, writes it back as an object or as compact JSON
 * text, and makes changed copies. The city list goes through ReplyReader::records, so one element
 * that is no object fails the whole state. toJson serialises what toMap builds.
 */
#include "state_remote_model.h"

#include "data/models/general/record_map.h"

#include "data/models/remote/reply_reader.h"

#include <QJsonArray>
#include <QJsonDocument>

StateRemoteModel StateRemoteModel::fromMap(const QJsonObject &map)
{
    StateRemoteModel state;
    state.stateName = ReplyReader::requiredText(map, "state_name", "StateRemoteModel");
    state.countryId = ReplyReader::requiredText(map, "country_id", "StateRemoteModel");
    // An error about an element names the list by the text passed here, not by its key
    // cities_list.
    state.citiesList = ReplyReader::records<CityRemoteModel>(
        ReplyReader::requiredArray(map, "cities_list", "StateRemoteModel"), QStringLiteral("CityRemoteModel"));
    return state;
}

QJsonObject StateRemoteModel::toMap() const
{
    return {{QStringLiteral("state_name"), stateName},
            {QStringLiteral("country_id"), countryId},
            {QStringLiteral("cities_list"), RecordMap::maps(citiesList)}};
}

QString StateRemoteModel::toJson() const
{
    return QString::fromUtf8(QJsonDocument(toMap()).toJson(QJsonDocument::Compact));
}

StateRemoteModel StateRemoteModel::copyWith(std::optional<QString> stateName, std::optional<QString> countryId,
                                            std::optional<QList<CityRemoteModel>> citiesList) const
{
    // An argument left out keeps the current value, while an empty text or list counts as given
    // and replaces it.
    return {stateName.value_or(this->stateName), countryId.value_or(this->countryId),
            citiesList.value_or(this->citiesList)};
}
