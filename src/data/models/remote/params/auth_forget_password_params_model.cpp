/*
 * Builds a form of one field, the e-mail as held.
 */
#include "auth_forget_password_params_model.h"

RequestFields AuthForgetPasswordParamsModel::toMap() const
{
    return RequestFields{{QStringLiteral("email"), email}};
}
