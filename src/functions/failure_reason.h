#pragma once

#include <QString>

#include <exception>

// What a failed load tells the user it was: the connection (a lost socket, and the HTTP client's
// failures without a reply), a refusal by the back-end (with the reply's message, or the client's
// description of a refused reply), or anything else (a reply of the wrong shape, a status the
// reader does not take), which is unexpected.
struct FailureReason {
    enum class Kind { connection, refusal, unexpected };

    Kind kind = Kind::unexpected;
    // The refusal's message (the reply's own, "Something went wrong" when it gave none) or
    // "Something went wrong"; for a connection failure the client's description.
    QString message;

    [[nodiscard]] static FailureReason of(const std::exception_ptr &error);
    // What a failure view shows for `error`: `connectionText` (the screen's own "check your
    // connection" sentence) only for a failed connection; a refusal's own message; "Something
    // went wrong" for anything else.
    [[nodiscard]] static QString textFor(const std::exception_ptr &error, const QString &connectionText);
};
