#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

struct HttpRequest;

// The signed-in user's values that the settings and notification requests need, read from the
// session of AuthController at the moment of the call.
struct SignedInUser {
    std::optional<QString> partnerId;
    std::optional<QString> userId;
    std::optional<QString> role;
    std::optional<QString> group;
    std::optional<QString> accountType;
    QString token;

    bool operator==(const SignedInUser &) const = default;

    // The current user, or none when nobody is signed in.
    [[nodiscard]] static std::optional<SignedInUser> current();
    // Replaces the session as the source of the user (tests); an empty reader restores it.
    static void setReader(std::function<std::optional<SignedInUser>()> reader);

    // "loggedin_pid", "loggedin_uid", "loggedin_role" of the current user; empty when signed out.
    [[nodiscard]] static QList<QPair<QString, QString>> roleAuthFields();
    // The "Authorization" header value of a token.
    [[nodiscard]] static QByteArray authorization(const QString &token);
    // A signed-in form post to the address under `envKey`: the fields, then the role fields,
    // with the token's "Authorization" header.
    [[nodiscard]] static HttpRequest formRequest(const QString &envKey, const QList<QPair<QString, QString>> &fields,
                                                 const QString &token);
};
