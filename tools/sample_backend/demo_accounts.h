#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Who a session token belongs to, as the sign-in reply described the account.
struct DemoIdentity {
    QString role;
    QString group;
    QString accountType;
    QString partnerId;
    QString department;
    QString countryIso;
    QString userId;
    // The access entries of the account: the fix value, "|label" for a priced list, ":1" for the
    // edit right ("crm_matrix:1").
    QStringList access;

    // A partner, or a member of a partner's team.
    [[nodiscard]] bool isPartnerSide() const
    {
        return role == QLatin1String("partner") || (role == QLatin1String("user") && accountType == QLatin1String("0"));
    }
    [[nodiscard]] bool isLogistics() const
    {
        return role == QLatin1String("user") && department == QLatin1String("Logistics");
    }
};

// The demo account of an "Authorization" header ("token " and the session token), or none.
[[nodiscard]] std::optional<DemoIdentity> demoIdentityForToken(const QByteArray &authorization);

class SampleBackend;
class QJsonObject;

// A member that an administrator or partner added to the team; it signs in with the password
// kept under "added_passwords" of the back-end's state (its digest, by e-mail).
struct DemoTeamAccount {
    QString email;
    QString partnerId;
    QString userId;
    QString name;
    QString department;
    QStringList access;
};
// Whether an account (demo or added) signs in with this e-mail.
[[nodiscard]] bool demoEmailTaken(const QString &email);
void demoAddTeamAccount(const DemoTeamAccount &account);
// Replaces the password of the account of the token when `oldDigest` is its current one.
[[nodiscard]] bool demoChangePassword(SampleBackend &backend, const QByteArray &authorization, const QString &oldDigest,
                                      const QString &newDigest);
// Writes the profile and company edits kept by the profile endpoints into a sign-in reply.
void demoApplyProfileEdits(SampleBackend &backend, const QString &userId, const QString &partnerId, QJsonObject &reply);
