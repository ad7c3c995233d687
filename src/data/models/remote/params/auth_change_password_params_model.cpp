/*
 * Builds the new-password form, hashing both passwords on each call; toJson() passes through here,
 * so it carries the hashes too.
 */
#include "auth_change_password_params_model.h"

#include "functions/hash_password.h"

RequestFields AuthChangePasswordParamsModel::toMap() const
{
    return RequestFields{{QStringLiteral("email"), email},
                         {QStringLiteral("new_password"), hashPassword(newPassword)},
                         {QStringLiteral("confirm_password"), hashPassword(confirmPassword)}};
}
