/*
 * Builds the caller's request fields from one snapshot of the sign-in record, so partner, user and
 * role belong to the same sign-in.
 */
#include "role_auth_params_entity.h"

#include "data/models/entities/signed_in_record.h"

RequestFields RoleAuthParamsEntity::getRoleAuthParams()
{
    const std::optional<LoginLocalModel> record = SignedInRecord::current();
    if (!record)
        return {};
    const LoginProfileGeneralLocalModel *general = record->general();
    // A missing profile and an unset field both read as blank text.
    const auto textOf = [general](std::optional<QString> LoginProfileGeneralLocalModel::*field) {
        return general ? (general->*field).value_or(QString()) : QString();
    };
    // Administrator and partner accounts send no user id.
    const QString role = textOf(&LoginProfileGeneralLocalModel::role);
    const bool ownAccount = role == QLatin1String("admin") || role == QLatin1String("partner");
    // For role "partner" the loggedin_uid entry is still listed, only blank; without a record
    // there are no entries.
    return RequestFields{
        {QStringLiteral("loggedin_pid"), textOf(&LoginProfileGeneralLocalModel::partnerId)},
        {QStringLiteral("loggedin_uid"), ownAccount ? QString() : textOf(&LoginProfileGeneralLocalModel::userId)},
        {QStringLiteral("loggedin_role"), textOf(&LoginProfileGeneralLocalModel::role)},
    };
}
