#pragma once

#include <QObject>

class QVariantAnimation;
class QWidget;

// A phase that runs from 0 to 1 over and over, and repaints its widget at each step, but only
// while that widget is shown: a placeholder or an indicator that is not on screen (its page left,
// or made before its page shows) costs no frames.
class VDShownLoop final : public QObject {
public:
    VDShownLoop(QWidget *widget, int durationMs);

    [[nodiscard]] qreal phase() const { return m_phase; }
    [[nodiscard]] bool isRunning() const;
    // Whether the loop runs while the widget is shown; it does from the start.
    void setWanted(bool wanted);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_widget;
    QVariantAnimation *m_animation;
    qreal m_phase = 0;
    bool m_wanted = true;
};
