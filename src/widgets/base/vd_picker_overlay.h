#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

// The full-window layer under the kit's picker panels: what lies behind blurred and tinted,
// and a tap on it outside the panel reported to the owner. It covers its window and follows
// its size.
class VDPickerOverlay : public QWidget {
    Q_OBJECT
public:
    VDPickerOverlay(QWidget *anchor, QSize panelSize, QWidget *parent);

    [[nodiscard]] QWidget *panel() const { return m_panel; }
    [[nodiscard]] QWidget *anchor() const { return m_anchor; }
    // Whether the anchor is on screen (shown and laid out).
    [[nodiscard]] bool anchorShown() const;
    // The panel's rectangle beside the anchor, in the overlay's coordinates.
    [[nodiscard]] QRect panelRect() const;

protected:
    // A tap outside the panel.
    virtual void tappedOutside() = 0;
    // Moves the computed edges; the time picker pushes them outward.
    [[nodiscard]] virtual QMargins edgeShift() const { return {}; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

    void placePanel();

private:
    QPointer<QWidget> m_anchor;
    QSize m_panelSize;
    QWidget *m_panel;
    QPixmap m_backdrop;
    bool m_capturing = false;
};
