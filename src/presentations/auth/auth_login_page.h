#pragma once

#include "data/models/general/login_page_enum.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;
class VDCircularProgressIndicator;
class VDPrimaryTextButton;
class VDSecondaryTextButton;
class VDTertiaryTextButton;
namespace custom {
class VDTextField;
}

// The sign-in section's login page: signs in with e-mail and password in `home` mode and
// creates a guest account in `guest` mode; leads to the other modes.
class AuthLoginPage final : public QWidget {
    Q_OBJECT
public:
    explicit AuthLoginPage(QWidget *parent = nullptr);

    // What the page asks of other screens, set by the auth section's registerSection().
    struct Hooks {
        // Opens the forgotten-password dialog with the typed e-mail (none when empty).
        std::function<void(QWidget *page, const std::optional<QString> &email)> openForgetPassword;
    };
    static void setHooks(Hooks hooks);

    [[nodiscard]] custom::VDTextField *emailField() const { return m_email; }
    [[nodiscard]] custom::VDTextField *passwordField() const { return m_password; }
    [[nodiscard]] custom::VDTextField *confirmField() const { return m_confirm; }
    [[nodiscard]] VDPrimaryTextButton *submitButton() const { return m_submit; }
    [[nodiscard]] VDSecondaryTextButton *guestButton() const { return m_guestButton; }

    // The welcome line after a sign-in: the profile's name, else first and last name.
    [[nodiscard]] static QString welcomeMessage();

private:
    // The column's parts, top to bottom: the heading over the fields and the forgotten-password
    // link; the submit button and its progress; the join line and the guest button (returns the
    // join link); the maker's web site. Then the texts, which follow the language and the mode.
    void addFields(QWidget *column, QVBoxLayout *layout);
    void addSubmit(QWidget *column, QVBoxLayout *layout);
    [[nodiscard]] VDTertiaryTextButton *addJoinAndGuest(QWidget *column, QVBoxLayout *layout);
    void addFooter(QWidget *column, QVBoxLayout *layout);
    void watchTexts(VDTertiaryTextButton *join);

    void applyMode(LoginPageEnum mode);
    void applyBusy(bool busy);
    void onSubmitPressed();
    static QCoro::Task<void> submit(QPointer<AuthLoginPage> page, LoginPageEnum mode, QString email, QString password,
                                    QString confirm);
    void showGuestResult(int result, const QString &email);

    LoginPageEnum m_mode;
    QLabel *m_title = nullptr;
    QLabel *m_heading = nullptr;
    custom::VDTextField *m_email = nullptr;
    custom::VDTextField *m_password = nullptr;
    custom::VDTextField *m_confirm = nullptr;
    VDTertiaryTextButton *m_forget = nullptr;
    VDPrimaryTextButton *m_submit = nullptr;
    VDCircularProgressIndicator *m_progress = nullptr;
    QLabel *m_joinLine = nullptr;
    VDSecondaryTextButton *m_guestButton = nullptr;
};
