#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// Exchange-rate texts of the sign-in reply; a rate sent as a number fails the reply.
struct LoginUserSettingsRemoteModel final {
    std::optional<QString> aedRate;
    std::optional<QString> rmbRate;
    std::optional<QString> inrRate;

    [[nodiscard]] static LoginUserSettingsRemoteModel fromMap(const QJsonObject &map);
};
