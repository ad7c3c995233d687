#pragma once

#include "core/env.h"

#include <QString>
#include <QUrl>

// Addresses the sign-in screens lead to, kept as settings of the section.
namespace AuthLinks {

// The maker's web site, shown at the foot of the login page: the deployment's public web address.
[[nodiscard]] inline QUrl makerWebsite()
{
    return QUrl(Env::value(QStringLiteral("VTX_PUBLIC_WEB_URL")).trimmed());
}
// After a guest sign-up, "Continue" opens the web-mail of the one public provider whose domain
// the address ends with (compared with letter case).
inline constexpr auto webMailDomain = "@gmail.com";
inline constexpr auto webMailAddress = "https://mail.google.com/";

// Whether "Continue" opens the web-mail for `email` (trimmed).
[[nodiscard]] inline bool opensWebMail(const QString &email)
{
    return email.trimmed().endsWith(QLatin1String(webMailDomain), Qt::CaseSensitive);
}

} // namespace AuthLinks
