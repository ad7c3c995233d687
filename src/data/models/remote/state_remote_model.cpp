#include "state_remote_model.h"

#include "remote_model_fields.h"

#include <QJsonArray>
#include <QJsonDocument>

StateRemoteModel StateRemoteModel::fromMap(const QJsonObject &map)
{
    StateRemoteModel state;
    state.stateName = RemoteModelFields::requireText(map, "StateRemoteModel", "state_name");
    state.countryId = RemoteModelFields::requireText(map, "StateRemoteModel", "country_id");
    const QJsonArray cities = RemoteModelFields::requireArray(map, "StateRemoteModel", "cities_list");
    state.citiesList.reserve(cities.size());
    for (const QJsonValue &city : cities)
        state.citiesList.append(CityRemoteModel::fromMap(RemoteModelFields::requireObject(city, "CityRemoteModel")));
    return state;
}

QJsonObject StateRemoteModel::toMap() const
{
    QJsonArray cities;
    for (const auto &city : citiesList)
        cities.append(city.toMap());
    return {{QStringLiteral("state_name"), stateName},
            {QStringLiteral("country_id"), countryId},
            {QStringLiteral("cities_list"), cities}};
}

QString StateRemoteModel::toJson() const
{
    return QString::fromUtf8(QJsonDocument(toMap()).toJson(QJsonDocument::Compact));
}

StateRemoteModel StateRemoteModel::copyWith(std::optional<QString> stateName, std::optional<QString> countryId,
                                            std::optional<QList<CityRemoteModel>> citiesList) const
{
    return {stateName.value_or(this->stateName), countryId.value_or(this->countryId),
            citiesList.value_or(this->citiesList)};
}
