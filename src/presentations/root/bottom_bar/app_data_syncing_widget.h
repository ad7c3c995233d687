#pragma once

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

protected:
    void enterEvent(QEnterEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void startTimer();

    QLabel *m_icon = nullptr;
    QLabel *m_label = nullptr;
    QPointer<QFrame> m_panel;
    QLabel *m_panelTitle = nullptr;
    QLabel *m_panelIcon = nullptr;
    QLabel *m_panelMessage = nullptr;
    QWidget *m_controls = nullptr;
    QTimer *m_hideTimer = nullptr;
};
