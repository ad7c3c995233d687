/*
 * Converts one city between its value and an object with the single key "city_name", and makes
 * changed copies.
 */
#include "city_remote_model.h"

#include "data/models/remote/reply_reader.h"

#include <QJsonDocument>

CityRemoteModel CityRemoteModel::fromMap(const QJsonObject &map)
{
    return {ReplyReader::requiredText(map, "city_name", "CityRemoteModel")};
}

QJsonObject CityRemoteModel::toMap() const
{
    return {{QStringLiteral("city_name"), cityName}};
}

QString CityRemoteModel::toJson() const
{
    return QString::fromUtf8(QJsonDocument(toMap()).toJson(QJsonDocument::Compact));
}

// No argument keeps the current name, while an empty text replaces it.
CityRemoteModel CityRemoteModel::copyWith(std::optional<QString> cityName) const
{
    return {cityName.value_or(this->cityName)};
}
