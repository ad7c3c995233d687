#include "role_auth_params_entity.h"

#include "controllers/auth_controller.h"

RequestFields RoleAuthParamsEntity::getRoleAuthParams()
{
    auto &auth = AuthController::instance();
    if (!auth.isLoggedIn())
        return {};
    const std::optional<LoginLocalModel> record = auth.loginModel();
    const AppAccessLevelEntity access = auth.accessLevel();
    const LoginProfileGeneralLocalModel *general = record ? record->general() : nullptr;
    const auto textOf = [general](std::optional<QString> LoginProfileGeneralLocalModel::*field) {
        return general ? (general->*field).value_or(QString()) : QString();
    };
    const bool ownAccount = access.isAdmin || access.isPartner;
    return RequestFields{
        {QStringLiteral("loggedin_pid"), textOf(&LoginProfileGeneralLocalModel::partnerId)},
        {QStringLiteral("loggedin_uid"), ownAccount ? QString() : textOf(&LoginProfileGeneralLocalModel::userId)},
        {QStringLiteral("loggedin_role"), textOf(&LoginProfileGeneralLocalModel::role)},
    };
}
