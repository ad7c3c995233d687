#pragma once

#include <QCoroTask>
#include <QWidget>

class QVBoxLayout;
class VDPrimaryTextButton;

// The profile menu: the picture, the tiles of the pages (Users & Permissions only for the roles
// "admin" and "partner") and the Logout button, greyed while the catalog is syncing.
class ProfileSidebarWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ProfileSidebarWidget(QWidget *parent = nullptr);
    ~ProfileSidebarWidget() override;

    [[nodiscard]] VDPrimaryTextButton *logoutButton() const { return m_logout; }
    // Signs out and returns to the dashboard.
    QCoro::Task<void> logout();

private:
    void rebuildMenu();
    void updateLogout();

    QVBoxLayout *m_menu = nullptr;
    VDPrimaryTextButton *m_logout = nullptr;
};
