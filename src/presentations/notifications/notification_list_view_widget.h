#pragma once

#include <QCoroTask>
#include <QFrame>

#include <functional>

class QScrollArea;
class QToolButton;
class QVBoxLayout;
class VDTertiaryTextButton;

// The notification history panel: a header with "Sync" and close, the held server
// notifications newest first (or "No Notifications Available"), and a footer with "Clear All"
// and "Mark all as read". It follows the controller's list while it exists; the list's scroll
// position outlives the panel.
class NotificationListViewWidget final : public QFrame {
    Q_OBJECT
public:
    NotificationListViewWidget(std::function<void()> onClose, std::function<void()> onOpen, QWidget *parent = nullptr);
    ~NotificationListViewWidget() override;

    // The list area's height in a window `windowHeight` high: 90 % of it, at most 460.
    [[nodiscard]] static int listAreaHeight(int windowHeight);
    // The scroll offset that each new panel starts at.
    [[nodiscard]] static int lastScrollOffset();

    [[nodiscard]] QToolButton *syncButton() const { return m_sync; }
    [[nodiscard]] QToolButton *closeButton() const { return m_close; }
    [[nodiscard]] QScrollArea *listArea() const { return m_scroll; }
    [[nodiscard]] VDTertiaryTextButton *clearAllButton() const { return m_clearAll; }
    [[nodiscard]] VDTertiaryTextButton *markAllAsReadButton() const { return m_markAll; }
    [[nodiscard]] QWidget *emptyView() const { return m_empty; }

    QCoro::Task<void> onNotificationSyncPressed();
    void onClearAllPressed();
    QCoro::Task<void> onMarkAsSeenPressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();

    std::function<void()> m_onClose;
    std::function<void()> m_onOpen;
    QVBoxLayout *m_content = nullptr;
    QToolButton *m_sync = nullptr;
    QToolButton *m_close = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_empty = nullptr;
    VDTertiaryTextButton *m_clearAll = nullptr;
    VDTertiaryTextButton *m_markAll = nullptr;
};
