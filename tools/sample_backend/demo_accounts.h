#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Who a session token belongs to, as the sign-in reply described the account.
struct DemoIdentity {
    QString role;
    QString group;
    QString accountType;
};

// The demo account of an "Authorization" header ("token " and the session token), or none.
[[nodiscard]] std::optional<DemoIdentity> demoIdentityForToken(const QByteArray &authorization);
