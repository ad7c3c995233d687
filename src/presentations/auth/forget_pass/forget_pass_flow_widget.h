#pragma once

#include "presentations/auth/auth_backdrop_dialog.h"

#include <QPointer>

#include <optional>

class QLabel;
class QStackedWidget;
class VDTertiaryTextButton;
class VDTextController;
class ForgetPassTabsWidget;
class EnterEmailWidget;
class OtpVerificationWidget;
class ChangePassWidget;

// The forgotten-password dialog: a card over the blurred window with the step indicator and
// three steps (e-mail, code, new password) that share one ForgetPassController. It cannot be
// closed while a request of a step runs.
class ForgetPassFlowWidget final : public AuthBackdropDialog {
    Q_OBJECT
public:
    static constexpr int kPageSlideMs = 280;

    // `email` prefills the e-mail step; `anchor` gives the window the dialog covers.
    explicit ForgetPassFlowWidget(const std::optional<QString> &email, QWidget *anchor = nullptr);
    ~ForgetPassFlowWidget() override;

    // Opens the dialog over `anchor`'s window, modal, deleted when closed.
    static ForgetPassFlowWidget *showFor(QWidget *anchor, const std::optional<QString> &email);

    // Moves to the step and makes it the controller's current one.
    void goToTabIndex(int index);
    // The title of a step page.
    [[nodiscard]] static QLabel *buildPageTitle(const QString &text);

    [[nodiscard]] int currentStep() const;
    [[nodiscard]] VDTertiaryTextButton *closeButton() const { return m_close; }
    [[nodiscard]] ForgetPassTabsWidget *tabs() const { return m_tabs; }
    [[nodiscard]] EnterEmailWidget *emailStep() const { return m_emailStep; }
    [[nodiscard]] OtpVerificationWidget *otpStep() const { return m_otpStep; }
    [[nodiscard]] ChangePassWidget *changePassStep() const { return m_changeStep; }

    void reject() override;

protected:
    void pressedOutside() override { closeUnlessLoading(); }

private:
    void closeUnlessLoading();

    VDTextController *m_emailController = nullptr;
    VDTextController *m_newPassController = nullptr;
    VDTextController *m_confirmPassController = nullptr;
    VDTertiaryTextButton *m_close = nullptr;
    ForgetPassTabsWidget *m_tabs = nullptr;
    QStackedWidget *m_pages = nullptr;
    EnterEmailWidget *m_emailStep = nullptr;
    OtpVerificationWidget *m_otpStep = nullptr;
    ChangePassWidget *m_changeStep = nullptr;
    QPointer<QLabel> m_slide;
};
