/*
 * Turns show and hide calls into signals, storing the context and details before emitting so that
 * a handler can read them. After dispose(), which also cuts the listeners off, both calls return
 * without effect.
 */
#include "widgets/base/shared/vd_drop_down_controller.h"

void VDDropDownController::show(QWidget *context, std::optional<QPoint> details)
{
    if (m_disposed)
        return;
    m_context = context;
    m_details = details;
    m_showSignal = !m_showSignal;
    emit showRequested();
}

void VDDropDownController::hide()
{
    if (m_disposed)
        return;
    m_context = nullptr;
    m_hideSignal = !m_hideSignal;
    emit hideRequested();
}

void VDDropDownController::dispose()
{
    m_context = nullptr;
    m_details.reset();
    m_disposed = true;
    disconnect(this, &VDDropDownController::showRequested, nullptr, nullptr);
    disconnect(this, &VDDropDownController::hideRequested, nullptr, nullptr);
}
