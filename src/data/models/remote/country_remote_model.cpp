#include "country_remote_model.h"

#include "remote_model_fields.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
constexpr const char *kRecord = "CountryRemoteModel";
}

CountryRemoteModel CountryRemoteModel::fromMap(const QJsonObject &map)
{
    using RemoteModelFields::requireText;
    CountryRemoteModel country;
    country.countryName = requireText(map, kRecord, "country_name");
    country.iso2 = requireText(map, kRecord, "iso2");
    country.continentCode = requireText(map, kRecord, "continent_code");
    country.phonecode = requireText(map, kRecord, "phonecode");
    country.capital = requireText(map, kRecord, "capital");
    country.currency = requireText(map, kRecord, "currency");
    country.symbol = requireText(map, kRecord, "symbol");
    country.countryId = requireText(map, kRecord, "country_id");
    const QJsonArray states = RemoteModelFields::requireArray(map, kRecord, "state_list");
    country.stateList.reserve(states.size());
    for (const QJsonValue &state : states)
        country.stateList.append(StateRemoteModel::fromMap(RemoteModelFields::requireObject(state, "StateRemoteModel")));
    return country;
}

QJsonObject CountryRemoteModel::toMap() const
{
    QJsonArray states;
    for (const auto &state : stateList)
        states.append(state.toMap());
    return {{QStringLiteral("country_name"), countryName}, {QStringLiteral("iso2"), iso2},
            {QStringLiteral("continent_code"), continentCode}, {QStringLiteral("phonecode"), phonecode},
            {QStringLiteral("capital"), capital}, {QStringLiteral("currency"), currency},
            {QStringLiteral("symbol"), symbol}, {QStringLiteral("country_id"), countryId},
            {QStringLiteral("state_list"), states}};
}

QString CountryRemoteModel::toJson() const
{
    return QString::fromUtf8(QJsonDocument(toMap()).toJson(QJsonDocument::Compact));
}

CountryRemoteModel CountryRemoteModel::copyWith(std::optional<QString> countryName, std::optional<QString> iso2,
                                                std::optional<QString> phonecode,
                                                std::optional<QList<StateRemoteModel>> stateList) const
{
    CountryRemoteModel copy = *this;
    if (countryName)
        copy.countryName = *countryName;
    if (iso2)
        copy.iso2 = *iso2;
    if (phonecode)
        copy.phonecode = *phonecode;
    if (stateList)
        copy.stateList = *stateList;
    return copy;
}
