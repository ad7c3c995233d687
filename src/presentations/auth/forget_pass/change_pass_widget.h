/*
 * Declares a form step that keeps neither its text nor its loading state: the text sits in
 * controllers handed in by the dialog, the loading state in ForgetPassController.
 */
#pragma once

#include <QCoroTask>
#include <QPointer>
#include "presentations/auth/auth_fields.h"

#include <QWidget>

#include <functional>

class VDTextController;
namespace custom {
class VDTextField;
}

// Step 3 of the forgotten-password dialog: the new password, typed twice, set at the server
// for the e-mail of step 1; `onDone` closes the dialog after a change.
class ChangePassWidget final : public QWidget {
    Q_OBJECT
public:
    ChangePassWidget(VDTextController *emailController, VDTextController *newPassController,
                     VDTextController *confirmPassController, std::function<void()> onDone, QWidget *parent = nullptr);

    [[nodiscard]] custom::VDTextField *newPasswordField() const { return m_newPass; }
    [[nodiscard]] custom::VDTextField *confirmPasswordField() const { return m_confirmPass; }
    [[nodiscard]] VDPrimaryTextButton *updateButton() const { return m_update.button; }

    // Launches a change only when no request runs and the two trimmed entries are equal and not
    // empty.
    void onPassChangePressed();

public Q_SLOTS:
    // The dialog invokes this by its name as a string, so it must remain a slot without arguments.
    void stepShown();

private:
    static QCoro::Task<void> change(QPointer<ChangePassWidget> self, QString email, QString password,
                                    QString confirmation);
    void applyLoading();

    // Not owned; the dialog is the parent of all three.
    VDTextController *m_emailController;
    VDTextController *m_newPassController;
    VDTextController *m_confirmPassController;
    // Called without a check after a successful change, so it must not be empty.
    std::function<void()> m_onDone;
    custom::VDTextField *m_newPass = nullptr;
    custom::VDTextField *m_confirmPass = nullptr;
    AuthFields::StepSubmit m_update;
};
