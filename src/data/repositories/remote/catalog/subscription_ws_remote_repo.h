#pragma once

#include <QCoroTask>
#include <QMap>
#include <QString>

class QDate;
struct SubscriptionWsRemoteModel;

// The catalog change poll's request. It carries no sign-in: the form's `auth` proves the origin.
class SubscriptionWsRemoteRepo final {
public:
    QCoro::Task<SubscriptionWsRemoteModel> getUpdatedData(QMap<QString, QString> form);

    // The `auth` proof for a day: the SHA-256, in lower-case hex, of the endpoint's agreed word
    // and the day in the agreed layout.
    [[nodiscard]] static QString authKeyFor(const QDate &day);
};
