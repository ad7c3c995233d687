#pragma once

#include "data/models/remote/params/request_fields.h"

#include <QString>

// Who the session refresh is for.
struct AuthSessionUpdateParamsModel final {
    QString role;
    QString partnerId;
    QString userId;

    // The form fields, in the order they are sent.
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};
