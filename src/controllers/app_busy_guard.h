#pragma once

#include "controllers/app_controller.h"

// Covers the window with the app's busy overlay for as long as it lives, whichever way the
// work it guards ends; release() lifts it sooner.
class AppBusyGuard final {
public:
    AppBusyGuard() { AppController::instance().setAppBusy(true); }
    ~AppBusyGuard() { release(); }
    AppBusyGuard(const AppBusyGuard &) = delete;
    AppBusyGuard &operator=(const AppBusyGuard &) = delete;

    void release()
    {
        if (m_held)
            AppController::instance().setAppBusy(false);
        m_held = false;
    }

private:
    bool m_held = true;
};
