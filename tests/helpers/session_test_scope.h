#pragma once

#include "core/session.h"

// Stands in for AuthController as the writer of the session for the life of the scope, then
// puts back the session it found.
class SessionTestScope final {
public:
    explicit SessionTestScope(Session session);
    ~SessionTestScope();
    SessionTestScope(const SessionTestScope &) = delete;
    SessionTestScope &operator=(const SessionTestScope &) = delete;

    // A signed-in session of the role, with partner "P-1", user "U-1" and the token.
    [[nodiscard]] static Session signedIn(const QString &role, const QString &token = QStringLiteral("tok"));

private:
    Session m_previous;
};
