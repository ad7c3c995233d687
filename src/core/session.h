#pragma once

#include <QMap>
#include <QProperty>
#include <QString>

// The signed-in session as requests and permissions read it: who is calling and with which
// token. There is one current session in the process; AuthController writes it whenever it
// restores, starts, refreshes or ends a sign-in, and everything else only reads it.
// The token is secret: the text form of a session never carries it.
class Session final {
public:
    enum class State {
        signedOut,
        signingIn, // the new record is held but the sign-in has not completed
        signedIn,
    };

    // Only AuthController (and the test scope) can make one, so nobody else writes the session.
    class WriteKey final {
        friend class AuthController;
        friend class SessionTestScope;
        WriteKey() = default;
    };

    State state = State::signedOut;
    QString token;
    QString partnerId;
    QString userId;
    QString role; // "admin", "partner", "user" or "guest"
    QString group;
    QString accountType; // of a "user": "1" internal staff, "0" a partner's team member
    // An administrator or partner account (its requests name no user id).
    bool ownAccount = false;
    // The access entries of the record: the back-end's access key to its value.
    QMap<QString, QString> accessLevels;

    bool operator==(const Session &) const = default;

    [[nodiscard]] bool isSignedIn() const { return state == State::signedIn; }
    // A record is held: signed in, or a sign-in under way.
    [[nodiscard]] bool holdsRecord() const { return state != State::signedOut; }

    // Who is signed in, without the token (for logs).
    [[nodiscard]] QString describe() const;

    // The current session; read inside a binding it makes the binding follow it.
    [[nodiscard]] static Session current();
    // The current session while signed in; a signed-out one otherwise (also during a sign-in).
    [[nodiscard]] static Session currentSignedIn();
    // For readers that bind to the session. Writing through it changes nothing that requests read.
    [[nodiscard]] static QBindable<Session> bindable();

    static void replace(WriteKey, Session session);
};
