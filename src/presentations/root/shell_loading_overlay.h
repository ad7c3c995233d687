#pragma once

#include <QWidget>

// Covers the whole window while the app is busy and takes every pointer event.
class ShellLoadingOverlay final : public QWidget {
    Q_OBJECT
public:
    explicit ShellLoadingOverlay(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_timer = 0;
    int m_angle = 0;
};
