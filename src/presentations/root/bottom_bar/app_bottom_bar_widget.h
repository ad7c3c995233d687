#pragma once

#include <QWidget>

class AppDataSyncingWidget;

// The 26 px status bar along the bottom: version, synchronisation status with its hover panel,
// the global search and settings entries, the notification history and, while signed out,
// "Become Partner".
class AppBottomBarWidget final : public QWidget {
    Q_OBJECT
public:
    explicit AppBottomBarWidget(QWidget *parent = nullptr);
    [[nodiscard]] AppDataSyncingWidget *syncing() const { return m_syncing; }

    // "Become Partner": the sign-in section, then 30 ms later its partner application page.
    static void onBecomePartnerTap();

private:
    AppDataSyncingWidget *m_syncing = nullptr;
};
