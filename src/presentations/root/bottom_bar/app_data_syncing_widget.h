#pragma once

#include <QCoroTask>
#include <QFrame>
#include <QPointer>

class QLabel;
class QProgressBar;
class QTimer;
class QVBoxLayout;

// The compact synchronisation status (icon and label in the status colour) and its panel, which
// opens when the pointer enters the status and closes 200 ms after the pointer leaves the panel.
class AppDataSyncingWidget final : public QFrame {
    Q_OBJECT
public:
    explicit AppDataSyncingWidget(QWidget *parent = nullptr);
    ~AppDataSyncingWidget() override;

    [[nodiscard]] QWidget *panel() const { return m_panel; }
    [[nodiscard]] bool isPanelOpen() const;
    void showPanel();
    void hidePanel();
    [[nodiscard]] QString labelText() const;

    static constexpr int hideDelayMs = 200;

    // The panel's actions: "Sync" and "Sync All" (`force`) join the running run or start one;
    // "Retry" (`repairFirst`) repairs the damaged collections first. A failure of the awaited
    // run goes to the global error handler.
    static QCoro::Task<void> runAction(bool force, bool repairFirst = false);

protected:
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    // Over the status, flush with its leading edge in the direction of the moment.
    void placePanel();
    void movePanel();
    // 0: "Retry", 1: "Sync" and "Sync All", 2: a progress bar with a value, 3: a moving one.
    void rebuildControls(int kind);
    void startTimer();

    QLabel *m_icon = nullptr;
    QLabel *m_label = nullptr;
    QPointer<QFrame> m_panel;
    QLabel *m_panelTitle = nullptr;
    QLabel *m_panelIcon = nullptr;
    QLabel *m_panelMessage = nullptr;
    QWidget *m_controls = nullptr;
    QPointer<QProgressBar> m_progress;
    int m_controlsKind = -1;
    const void *m_controlsTexts = nullptr;
    QTimer *m_hideTimer = nullptr;
};
