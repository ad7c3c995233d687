#pragma once

#include "state_remote_model.h"

#include <QList>
#include <QMetaType>

// One country of the back-end's countries list, with its states in reply order.
struct CountryRemoteModel {
    QString countryName{};
    QString iso2{};
    QString continentCode{};
    QString phonecode{};
    QString capital{};
    QString currency{};
    QString symbol{};
    QString countryId{};
    QList<StateRemoteModel> stateList{};

    // Throws ReplyFormatError on a missing or mistyped field (a number where a text belongs included).
    [[nodiscard]] static CountryRemoteModel fromMap(const QJsonObject &map);
    [[nodiscard]] QJsonObject toMap() const;
    [[nodiscard]] QString toJson() const;
    [[nodiscard]] CountryRemoteModel copyWith(std::optional<QString> countryName = {}, std::optional<QString> iso2 = {},
                                              std::optional<QString> phonecode = {},
                                              std::optional<QList<StateRemoteModel>> stateList = {}) const;

    friend bool operator==(const CountryRemoteModel &, const CountryRemoteModel &) = default;
};

Q_DECLARE_METATYPE(CountryRemoteModel)
