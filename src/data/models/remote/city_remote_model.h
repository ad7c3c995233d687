#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One city of a state in the countries list.
struct CityRemoteModel {
    QString cityName;

    // Throws ReplyFormatError when "city_name" is missing or not a text.
    [[nodiscard]] static CityRemoteModel fromMap(const QJsonObject &map);
    [[nodiscard]] QJsonObject toMap() const;
    [[nodiscard]] QString toJson() const;
    [[nodiscard]] CityRemoteModel copyWith(std::optional<QString> cityName = {}) const;

    friend bool operator==(const CityRemoteModel &, const CityRemoteModel &) = default;
};
