#pragma once

#include <QString>

#include <optional>

// Exchange-rate texts of the sign-in, as the reply gives them and as they are stored (kept as
// sent, never parsed here).
struct LoginUserSettingsFields {
    std::optional<QString> aedRate;
    std::optional<QString> rmbRate;
    std::optional<QString> inrRate;

    bool operator==(const LoginUserSettingsFields &) const = default;
};
