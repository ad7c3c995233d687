#pragma once

#include "data/models/remote/params/request_fields.h"

#include <QString>

// A new password after the reset code (held as typed, sent hashed).
struct AuthChangePasswordParamsModel final {
    QString email;
    QString newPassword;
    QString confirmPassword;

    // The form fields, in the order they are sent.
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};
