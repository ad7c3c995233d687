#include "session.h"

namespace {

struct SessionHolder {
    QProperty<Session> value;
    // What readers bind to: follows `value`; a write to it only breaks its own binding.
    QProperty<Session> view;

    SessionHolder()
    {
        view.setBinding([this] { return value.value(); });
    }
};

// Never destroyed: controllers that outlive static destruction may still end the session.
SessionHolder &holder()
{
    static auto *h = new SessionHolder;
    return *h;
}

} // namespace

QString Session::describe() const
{
    switch (state) {
    case State::signedOut: return QStringLiteral("signed out");
    case State::signingIn:
        return QStringLiteral("signing in (partner %1, user %2, role %3)").arg(partnerId, userId, role);
    case State::signedIn: break;
    }
    return QStringLiteral("signed in (partner %1, user %2, role %3)").arg(partnerId, userId, role);
}

Session Session::current()
{
    return holder().value.value();
}

Session Session::currentSignedIn()
{
    Session session = current();
    return session.isSignedIn() ? session : Session();
}

QBindable<Session> Session::bindable()
{
    SessionHolder &h = holder();
    if (!h.view.hasBinding())
        h.view.setBinding([&h] { return h.value.value(); });
    return QBindable<Session>(&h.view);
}

void Session::replace(WriteKey, Session session)
{
    holder().value = std::move(session);
}
