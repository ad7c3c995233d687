#pragma once

#include <QString>

// Addresses the sign-in screens lead to, kept as settings of the section.
namespace AuthLinks {

// The maker's web site, shown at the foot of the login page.
inline constexpr auto makerWebsite = "https://www.vantorix.example";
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
