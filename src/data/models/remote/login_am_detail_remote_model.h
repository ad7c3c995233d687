#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One account manager of the sign-in reply's "am_detail".
struct LoginAMDetailRemoteModel final {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> waNumber;

    [[nodiscard]] static LoginAMDetailRemoteModel fromMap(const QJsonObject &map);
};
