#pragma once

#include <QCoroTask>
#include <QString>

class ErrorLogRemoteModel;

// Sends error reports to the back-end's error log. No sign-in: the form carries a proof of origin.
class CrashAnalyticsRepository final {
public:
    QCoro::Task<void> reportError(const ErrorLogRemoteModel &report);

    // The "auth" proof: lower-case hex SHA-256 of the agreed word followed by today's local date
    // in the agreed layout (both environment settings).
    [[nodiscard]] static QString authKey();
    [[nodiscard]] static QString authKeyFor(const QDate &day);
};
