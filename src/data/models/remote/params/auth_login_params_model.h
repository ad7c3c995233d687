#pragma once

#include "data/models/remote/params/request_fields.h"

#include <QString>

// A sign-in with e-mail and password (held as typed, sent hashed).
struct AuthLoginParamsModel final {
    QString email;
    QString password;

    // The form fields, in the order they are sent.
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};
