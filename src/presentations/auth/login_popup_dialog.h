#pragma once

#include "presentations/auth/auth_backdrop_dialog.h"

#include <functional>

class VDTertiaryTextButton;

// The result of a guest sign-up: a title, a styled message and one "Continue" button that
// runs the callback. Has no close button and ignores Escape.
class LoginPopupDialog final : public AuthBackdropDialog {
    Q_OBJECT
public:
    LoginPopupDialog(const QString &title, const QString &richMessage, std::function<void()> onContinue,
                     QWidget *parent = nullptr);

    [[nodiscard]] VDTertiaryTextButton *continueButton() const { return m_continue; }
    [[nodiscard]] QString title() const { return m_title; }

protected:
    void reject() override {}

private:
    QString m_title;
    VDTertiaryTextButton *m_continue = nullptr;
};
