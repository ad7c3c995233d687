#include "auth_change_password_params_model.h"

#include "auth_password_digest.h"

RequestFields AuthChangePasswordParamsModel::toMap() const
{
    return RequestFields{{QStringLiteral("email"), email},
                         {QStringLiteral("new_password"), AuthPasswordDigest::of(newPassword)},
                         {QStringLiteral("confirm_password"), AuthPasswordDigest::of(confirmPassword)}};
}
