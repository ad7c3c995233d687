#pragma once

#include "controllers/app_controller.h"

// Covers the window for the length of a Download Price export or upload, whichever way it ends.
class DownloadPriceBusyGuard final {
public:
    DownloadPriceBusyGuard() { AppController::instance().setAppBusy(true); }
    ~DownloadPriceBusyGuard() { release(); }
    DownloadPriceBusyGuard(const DownloadPriceBusyGuard &) = delete;
    DownloadPriceBusyGuard &operator=(const DownloadPriceBusyGuard &) = delete;
    void release()
    {
        if (m_held)
            AppController::instance().setAppBusy(false);
        m_held = false;
    }

private:
    bool m_held = true;
};
