/*
 * Builds the guest sign-up form, hashing the password and its confirmation separately so that
 * neither leaves as typed.
 */
#include "auth_guest_sign_up_params_model.h"

#include "functions/hash_password.h"

RequestFields AuthGuestSignUpParamsModel::toMap() const
{
    return RequestFields{{QStringLiteral("email"), email},
                         {QStringLiteral("password"), hashPassword(password)},
                         {QStringLiteral("cpassword"), hashPassword(confirmPassword)}};
}
