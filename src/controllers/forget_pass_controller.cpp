/*
 * Manages the forgotten-password dialog's shared state through the controller registry and returns
 * it to the first step with no code.
 */
#include "forget_pass_controller.h"

ForgetPassController &ForgetPassController::instance()
{
    return ControllerRegistry::instance<ForgetPassController>(QString::fromLatin1(tag));
}

void ForgetPassController::remove()
{
    ControllerRegistry::remove<ForgetPassController>(QString::fromLatin1(tag));
}

void ForgetPassController::reset()
{
    m_tabIndex = 0;
    m_progressIndex = 0;
    m_otp.clear();
    m_isLoading = false;
}
