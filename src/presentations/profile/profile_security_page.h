#pragma once

#include <QCoroTask>
#include <QWidget>

namespace custom {
class VDTextField;
}
class VDPrimaryTextButton;

// Security: the signed-in user's password change. The passwords leave only as their digests
// and never reach a log or a notification.
class ProfileSecurityPage final : public QWidget {
    Q_OBJECT
public:
    explicit ProfileSecurityPage(QWidget *parent = nullptr);
    ~ProfileSecurityPage() override;

    [[nodiscard]] custom::VDTextField *currentField() const { return m_current; }
    [[nodiscard]] custom::VDTextField *newField() const { return m_new; }
    [[nodiscard]] custom::VDTextField *repeatField() const { return m_repeat; }
    [[nodiscard]] VDPrimaryTextButton *updateButton() const { return m_update; }

    // The Update action: the checks in order, then the change.
    QCoro::Task<void> onChangePass();

private:
    custom::VDTextField *m_current = nullptr;
    custom::VDTextField *m_new = nullptr;
    custom::VDTextField *m_repeat = nullptr;
    VDPrimaryTextButton *m_update = nullptr;
};
