/*
 * Pairs three string keys with the rate members they name, in one compile-time table that
 * mapFields() hands out by reference.
 */
#include "login_user_settings_local_model.h"

const LoginUserSettingsLocalModel::MapFields &LoginUserSettingsLocalModel::mapFields()
{
    static constexpr MapFields fields{{{"aedRate", &LoginUserSettingsLocalModel::aedRate},
                                       {"rmbRate", &LoginUserSettingsLocalModel::rmbRate},
                                       {"inrRate", &LoginUserSettingsLocalModel::inrRate}}};
    return fields;
}
