/*
 * Swaps the global session for a test's own and restores the old one at the end, so nested scopes
 * must end in reverse order.
 */
#include "session_test_scope.h"

SessionTestScope::SessionTestScope(Session session) : m_previous(Session::current())
{
    Session::replace(Session::WriteKey(), std::move(session));
}

SessionTestScope::~SessionTestScope()
{
    Session::replace(Session::WriteKey(), m_previous);
}

Session SessionTestScope::signedIn(const QString &role, const QString &token)
{
    Session session;
    session.state = Session::State::signedIn;
    session.token = token;
    session.partnerId = QStringLiteral("P-1");
    session.userId = QStringLiteral("U-1");
    session.role = role;
    // Any other role gets a session without an account of its own.
    session.ownAccount = role == QLatin1String("admin") || role == QLatin1String("partner");
    return session;
}
