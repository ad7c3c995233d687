#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class NotificationModel;
struct LoginLocalModel;

// The forced sign-out at start: when the marker shipped in the environment file
// (FORCE_LOGOUT_VTX_FLAG_ID) differs from the one stored in the settings, a signed-in user is
// signed out once, and asked to renew a password older than the security update.
namespace ForceLogoutScript {

inline constexpr const char *markerKey = "FORCE_LOGOUT_VTX_FLAG_ID";
// How long after the sign-out the password notice appears.
inline constexpr std::chrono::milliseconds noticeDelay{1250};

// 9 January 2025, 00:00 local time: a password changed before this counts as not renewed.
[[nodiscard]] QDateTime authSecurityUpdateDate();

// Whether a new password is due: `passchanged` (ISO-8601 date or date-time, local time
// without a zone) is absent, unreadable or before authSecurityUpdateDate().
[[nodiscard]] bool isPasswordRenewalDue(const std::optional<QString> &passchanged);

// What the password dialog starts with: the record's trimmed e-mail, else its trimmed user id,
// else nothing.
[[nodiscard]] QString passwordPrefill(const std::optional<LoginLocalModel> &record);

// The info notice that asks for a new password. Its button opens the password dialog with
// `prefill` (when one is installed) and switches to the sign-in section.
[[nodiscard]] NotificationModel passwordNotice(const QString &prefill);

// What the notice asks of the screens, set at start with the sections. Without a dialog the
// notice's button only switches to the sign-in section.
struct Hooks {
    // Opens the forgotten-password dialog with the prefill text (empty for none).
    std::function<void(const QString &prefill)> openPasswordDialog;
};
void setHooks(Hooks hooks);

// Whether the rule would sign the current user out now (a missing marker counts as yes: the
// rule then fails, and nothing may be taken for granted).
[[nodiscard]] bool wouldSignOut();

} // namespace ForceLogoutScript

// Applies the forced sign-out rule once, at start, after the controllers exist. Throws before
// changing anything when the marker key is missing or the stored marker cannot be read; a
// failure while signing out or storing is dropped. The password notice, when due, is shown
// `noticeDelay` after the sign-out, without being waited for.
QCoro::Task<void>
forceLogoutAndForgetPasswordScript(std::chrono::milliseconds noticeDelay = ForceLogoutScript::noticeDelay);
