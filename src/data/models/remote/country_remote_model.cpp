/*
 * Reads one country with its states, writes it back, and makes changed copies. Each key is
 * required, so a single missing text or state list throws and no country is returned. toMap writes
 * the same nine keys that fromMap reads, so a key changed in one must be changed in the other.
 */
#include "country_remote_model.h"

#include "data/models/general/record_map.h"

#include "data/models/remote/reply_reader.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
constexpr const char *kCountryRecord = "CountryRemoteModel";
}

CountryRemoteModel CountryRemoteModel::fromMap(const QJsonObject &map)
{
    CountryRemoteModel country;
    country.countryName = ReplyReader::requiredText(map, "country_name", kCountryRecord);
    country.iso2 = ReplyReader::requiredText(map, "iso2", kCountryRecord);
    country.continentCode = ReplyReader::requiredText(map, "continent_code", kCountryRecord);
    country.phonecode = ReplyReader::requiredText(map, "phonecode", kCountryRecord);
    country.capital = ReplyReader::requiredText(map, "capital", kCountryRecord);
    country.currency = ReplyReader::requiredText(map, "currency", kCountryRecord);
    country.symbol = ReplyReader::requiredText(map, "symbol", kCountryRecord);
    country.countryId = ReplyReader::requiredText(map, "country_id", kCountryRecord);
    // The list must be present but may be empty, which gives a country without states.
    country.stateList = ReplyReader::records<StateRemoteModel>(
        ReplyReader::requiredArray(map, "state_list", kCountryRecord), QStringLiteral("StateRemoteModel"));
    return country;
}

QJsonObject CountryRemoteModel::toMap() const
{
    return {{QStringLiteral("country_name"), countryName},
            {QStringLiteral("iso2"), iso2},
            {QStringLiteral("continent_code"), continentCode},
            {QStringLiteral("phonecode"), phonecode},
            {QStringLiteral("capital"), capital},
            {QStringLiteral("currency"), currency},
            {QStringLiteral("symbol"), symbol},
            {QStringLiteral("country_id"), countryId},
            {QStringLiteral("state_list"), RecordMap::maps(stateList)}};
}

// QJsonObject keeps its keys sorted, so the text does not follow the order in which toMap lists
// them.
QString CountryRemoteModel::toJson() const
{
    return QString::fromUtf8(QJsonDocument(toMap()).toJson(QJsonDocument::Compact));
}

// An argument left out means "keep", so an empty state list clears the states while no list leaves
// them as they are. Passing just iso2 gives a copy that differs in that field alone. The continent
// code, capital, currency, symbol and id cannot be changed here and are carried over from this
// country.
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
