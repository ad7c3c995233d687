#pragma once

#include "city_remote_model.h"

#include <QList>

// One state of a country in the countries list, with its cities in reply order.
struct StateRemoteModel {
    QString stateName;
    QString countryId;
    QList<CityRemoteModel> citiesList;

    // Throws ReplyFormatError on a missing or mistyped field.
    [[nodiscard]] static StateRemoteModel fromMap(const QJsonObject &map);
    [[nodiscard]] QJsonObject toMap() const;
    [[nodiscard]] QString toJson() const;
    [[nodiscard]] StateRemoteModel copyWith(std::optional<QString> stateName = {},
                                            std::optional<QString> countryId = {},
                                            std::optional<QList<CityRemoteModel>> citiesList = {}) const;

    friend bool operator==(const StateRemoteModel &, const StateRemoteModel &) = default;
};
