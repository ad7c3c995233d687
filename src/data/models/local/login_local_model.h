#pragma once

#include "login_access_level_local_model.h"
#include "login_am_detail_local_model.h"
#include "login_global_settings_local_model.h"
#include "login_profile_local_model.h"
#include "login_user_settings_local_model.h"

#include <QList>

template<class T>
class CollectionSchema;

// The stored sign-in: everything the server sent at sign-in or at the last session refresh.
// There is at most one, with id 1. It holds no password; the token is secret.
struct LoginLocalModel final : ValueRecord<LoginLocalModel> {
    static constexpr qint64 recordId = 1;

    qint64 id = recordId;
    std::optional<LoginProfileLocalModel> profile;
    std::optional<QList<LoginAccessLevelLocalModel>> accessLevels;
    std::optional<QList<LoginAMDetailLocalModel>> amDetails;
    std::optional<LoginUserSettingsLocalModel> userSettings;
    std::optional<LoginGlobalSettingsLocalModel> globalSettings;
    std::optional<QString> token;

    bool operator==(const LoginLocalModel &) const = default;

    // The general profile, when the record has one.
    [[nodiscard]] const LoginProfileGeneralLocalModel *general() const;
    // The user profile, when the record has one.
    [[nodiscard]] const LoginProfileUserLocalModel *user() const;
    // One text of the general profile; empty when the record, its general profile or the field is missing.
    [[nodiscard]] QString generalText(std::optional<QString> LoginProfileGeneralLocalModel::*field) const;
    [[nodiscard]] static QString generalText(const std::optional<LoginLocalModel> &record,
                                             std::optional<QString> LoginProfileGeneralLocalModel::*field);

    // The stored form in the object database.
    static const CollectionSchema<LoginLocalModel> &storeSchema();
};
