/*
 * Signs the current user out once when the marker from the environment differs from the one in the
 * settings, then may ask for a new password. forceLogoutAndForgetPasswordScript() reads both
 * markers, takes what it needs from the login record, signs out, stores the marker and schedules
 * the notice. The notice's button acts later through the event loop, using the hook kept in one
 * shared place, so setHooks() has to run before the button is pressed. wouldSignOut() makes the
 * same comparison ahead of time and changes nothing.
 */
#include "force_logout_script.h"

#include "core/env.h"
#include "controllers/auth_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "presentations/root/root_routes.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

const QString kNoticeBody = QStringLiteral(
    "VANTORIX has updated terms & security. We would like you to change your password for better security. "
    "\n\nIgnore if you have already changed the password from another VANTORIX platform.");

ForceLogoutScript::Hooks &forceLogoutHooks()
{
    // Built on first use, so setHooks() and the button handler reach the same object whatever the
    // order of static initialisation.
    static ForceLogoutScript::Hooks hooks;
    return hooks;
}

// A date alone is midnight; a space between date and time is read as the ISO 'T'.
QDateTime parseIsoDateTime(QString text)
{
    text = text.trimmed();
    if (const QDate date = QDate::fromString(text, Qt::ISODate); date.isValid())
        return QDateTime(date, QTime(0, 0));
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    return QDateTime::fromString(text, Qt::ISODate);
}

void onChangePasswordPressed(const QString &prefill)
{
    // Deferred, so the notification closes before the dialog and the section switch.
    QTimer::singleShot(0, QCoreApplication::instance(), [prefill] {
        // Looked up at the press, not when the notice was built; an empty std::function tests
        // false and the dialog is skipped.
        if (const auto &open = forceLogoutHooks().openPasswordDialog)
            open(prefill);
        auto &root = RootController::instance();
        if (root.sideBarEnum() != SideBarEnum::login)
            RootRoutes::goToSection(SideBarEnum::login);
    });
}

} // namespace

namespace ForceLogoutScript {

QDateTime authSecurityUpdateDate()
{
    static const QDateTime date(QDate(2025, 1, 9), QTime(0, 0));
    return date;
}

bool isPasswordRenewalDue(const std::optional<QString> &passchanged)
{
    if (!passchanged)
        return true;
    const QDateTime changed = parseIsoDateTime(*passchanged);
    // The comparison is strict: "2025-01-08" is midnight of 8 January, before the limit and so
    // due, while "2025-01-09" equals the limit and is not due.
    return !changed.isValid() || changed < authSecurityUpdateDate();
}

QString passwordPrefill(const std::optional<LoginLocalModel> &record)
{
    // A missing record and a record without a general part both end as null here, and both give an
    // empty prefill.
    const auto *general = record ? record->general() : nullptr;
    if (!general)
        return {};
    // Absent and blank are treated alike: an e-mail of only spaces trims to empty and the user id
    // is used instead.
    const QString email = general->email1.value_or(QString()).trimmed();
    if (!email.isEmpty())
        return email;
    return general->userId.value_or(QString()).trimmed();
}

NotificationModel passwordNotice(const QString &prefill)
{
    NotificationButtonModel button;
    button.label = Tr::constantChangePassword();
    button.primary = true;
    // The text is captured by value because the button is pressed after this function has
    // returned.
    button.onPressed = [prefill](const NotificationModel &) { onChangePasswordPressed(prefill); };
    return NotificationModel(NotificationType::info,
                             {.body = kNoticeBody, .buttons = QList<NotificationButtonModel>{button}});
}

void setHooks(Hooks hooks)
{
    forceLogoutHooks() = std::move(hooks);
}

bool wouldSignOut()
{
    // With nobody signed in the answer is no, whatever the markers say, so neither of them is
    // read.
    if (!AuthController::instance().isLoggedIn())
        return false;
    const QString configured = Env::value(QString::fromLatin1(markerKey));
    if (configured.isEmpty())
        return true;
    try {
        const std::optional<QString> stored = SettingsController::instance().getForceLogoutId();
        return !stored || *stored != configured;
    } catch (...) {
        // A stored marker that cannot be read counts as yes, like a missing configured one.
        return true;
    }
}

} // namespace ForceLogoutScript

QCoro::Task<void> forceLogoutAndForgetPasswordScript(std::chrono::milliseconds noticeDelay)
{
    using namespace ForceLogoutScript;
    auto &auth = AuthController::instance();
    auto &settings = SettingsController::instance();
    const QString configured = Env::require(QString::fromLatin1(markerKey));
    const std::optional<QString> stored = settings.getForceLogoutId();
    // Fixed from the values read on entry and not updated by the store below; when nobody is
    // signed in after the sign-out, the last block therefore writes the same marker a second time,
    // which changes nothing.
    const bool markerCurrent = stored && *stored == configured;

    if (auth.isLoggedIn() && !markerCurrent) {
        try {
            const std::optional<LoginLocalModel> record = auth.loginModel();
            const auto *general = record ? record->general() : nullptr;
            // Without a general part nullopt is passed, which isPasswordRenewalDue() counts as
            // due, so the notice is still shown.
            const bool renewalDue = isPasswordRenewalDue(general ? general->passchanged : std::nullopt);
            // Taken before the sign-out clears the record.
            const QString prefill = passwordPrefill(record);
            // The order matters: an exception from the sign-out skips both the marker store and
            // the notice in this block.
            co_await auth.signOut();
            co_await settings.setForceLogoutId(configured);
            if (renewalDue)
                QTimer::singleShot(noticeDelay, QCoreApplication::instance(),
                                   [prefill] { showNotification(passwordNotice(prefill)); });
        } catch (...) {
            // The sign-out reports its own failures; start-up goes on.
        }
    }
    // With nobody signed in the marker is current from now on: a user who signs in later must
    // not be signed out for a change made before.
    if (!stored || (!markerCurrent && !auth.isLoggedIn())) {
        try {
            co_await settings.setForceLogoutId(configured);
        } catch (...) {
        }
    }
}
