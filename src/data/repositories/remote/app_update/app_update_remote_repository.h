#pragma once

#include <QCoroTask>
#include <QString>

class QDate;
struct AppUpdateResponseModel;

// The update check: which version the back-end offers. It carries no sign-in: the form's
// `auth` proves the origin.
class AppUpdateRemoteRepository final {
public:
    QCoro::Task<AppUpdateResponseModel> checkForUpdates(QString auth);

    // The `auth` proof for a day: the SHA-256, in lower-case hex, of the endpoint's agreed word
    // and the day in the agreed layout.
    [[nodiscard]] static QString authKeyFor(const QDate &day);
    // The operating system's name as the back-end knows it, or empty on any other system.
    [[nodiscard]] static QString platformName();
};
