#pragma once

#include <QString>

// The token header of signed-in requests.
class AuthConstantEntity final {
public:
    static constexpr const char *headerName = "Authorization";
    // "token", one space and the token.
    [[nodiscard]] static QString getTokenEncodedString(const QString &token)
    {
        return QStringLiteral("token ") + token;
    }
};
