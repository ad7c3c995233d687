#pragma once

#include <QString>

#include <optional>

// One of the user's account managers, as the sign-in reply gives it and as it is stored.
struct LoginAMDetailFields {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> waNumber;

    bool operator==(const LoginAMDetailFields &) const = default;
};
