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
