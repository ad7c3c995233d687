#pragma once

#include "core/bindable_field.h"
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
    [[nodiscard]] const QString &otp() const { return m_otp; }
    void setOtp(const QString &value) { m_otp = value; }
    // A request of the first or last step runs; the dialog cannot be closed meanwhile.
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    void setLoading(bool value) { m_isLoading = value; }
    // The current step: 0 e-mail, 1 code, 2 new password.
    VTX_BINDABLE_FIELD(int, tabIndex, TabIndex)
    // The last step whose connector in the step indicator has filled.
    VTX_BINDABLE_FIELD(int, progressIndex, ProgressIndex)

private:
    QString m_otp;
    bool m_isLoading = false;
    QProperty<int> m_tabIndex{0};
    QProperty<int> m_progressIndex{0};
};
