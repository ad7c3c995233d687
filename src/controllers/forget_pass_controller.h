#pragma once

#include "core/controller.h"
#include "core/controller_registry.h"

#include <QProperty>
#include <QString>

// The forgotten-password dialog's state, one per open dialog, shared by its three steps.
class ForgetPassController final : public Controller {
    Q_OBJECT
public:
    static constexpr const char *tag = "forget-pass-controller";

    // The dialog's controller, made and registered under the dialog's tag on first use.
    static ForgetPassController &instance();
    // Drops the dialog's controller from the registry.
    static void remove();

    void reset();

    // The code the server sent for the e-mail of the first step.
    QString otp;
    // A request of the first or last step runs; the dialog cannot be closed meanwhile.
    bool isLoading = false;
    // The current step: 0 e-mail, 1 code, 2 new password.
    QProperty<int> tabIndex{0};
    // The last step whose connector in the step indicator has filled.
    QProperty<int> progressIndex{0};
};
