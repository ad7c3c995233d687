#pragma once

#include "data/models/remote/params/request_fields.h"

#include <QString>

// A request for a password-reset code.
struct AuthForgetPasswordParamsModel final {
    QString email;

    // The form fields, in the order they are sent.
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};
