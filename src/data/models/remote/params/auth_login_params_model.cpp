#include "auth_login_params_model.h"

#include "auth_password_digest.h"

RequestFields AuthLoginParamsModel::toMap() const
{
    return RequestFields{{QStringLiteral("email"), email}, {QStringLiteral("password"), AuthPasswordDigest::of(password)}};
}
