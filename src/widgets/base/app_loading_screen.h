#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class VDCircularProgressIndicator;

struct AppLoadingScreenStyle {
    QColor tint;
    double blurSigma = 1.0;
    int indicatorBox = 200;
    qreal indicatorStroke = 10;
    QColor indicatorColor;

    [[nodiscard]] static AppLoadingScreenStyle defaults();
};

// A veil over its parent while a save or load runs: the parent's content blurred and tinted, an
// endless progress indicator in the centre, and every click caught so the page beneath is unusable.
// It follows its parent's size.
class AppLoadingScreen final : public QWidget {
    Q_OBJECT
public:
    explicit AppLoadingScreen(QWidget *parent, AppLoadingScreenStyle style = AppLoadingScreenStyle::defaults());

    [[nodiscard]] const AppLoadingScreenStyle &style() const { return m_style; }
    [[nodiscard]] VDCircularProgressIndicator *indicator() const { return m_indicator; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void followParent();
    void captureBackdrop();

    AppLoadingScreenStyle m_style;
    VDCircularProgressIndicator *m_indicator;
    QPixmap m_backdrop;
    bool m_capturing = false;
};
