#include "auth_guest_sign_up_params_model.h"

#include "auth_password_digest.h"

RequestFields AuthGuestSignUpParamsModel::toMap() const
{
    return RequestFields{{QStringLiteral("email"), email},
                         {QStringLiteral("password"), AuthPasswordDigest::of(password)},
                         {QStringLiteral("cpassword"), AuthPasswordDigest::of(confirmPassword)}};
}
