#pragma once

#include "data/models/remote/params/request_fields.h"

#include <QString>

// A guest sign-up (passwords held as typed, sent hashed).
struct AuthGuestSignUpParamsModel final {
    QString email;
    QString password;
    QString confirmPassword;

    // The form fields, in the order they are sent.
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};
