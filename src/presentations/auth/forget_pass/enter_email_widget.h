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

// Step 1 of the forgotten-password dialog: the e-mail to which the server sends the code.
class EnterEmailWidget final : public QWidget {
    Q_OBJECT
public:
    EnterEmailWidget(VDTextController *emailController, std::function<void(int)> goToTabIndex,
                     QWidget *parent = nullptr);

    [[nodiscard]] custom::VDTextField *emailField() const { return m_email; }
    [[nodiscard]] VDPrimaryTextButton *sendButton() const { return m_send.button; }

    // Asks the server for a code for the typed e-mail.
    void onSendPressed();

public Q_SLOTS:
    void stepShown();

private:
    static QCoro::Task<void> send(QPointer<EnterEmailWidget> self, QString email);
    void applyLoading();

    VDTextController *m_emailController;
    std::function<void(int)> m_goToTabIndex;
    custom::VDTextField *m_email = nullptr;
    AuthFields::StepSubmit m_send;
};
