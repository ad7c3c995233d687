/*
 * Turns a sign-in into its form fields, hashing the password on the way.
 */
#include "auth_login_params_model.h"

#include "functions/hash_password.h"

RequestFields AuthLoginParamsModel::toMap() const
{
    return RequestFields{{QStringLiteral("email"), email}, {QStringLiteral("password"), hashPassword(password)}};
}
