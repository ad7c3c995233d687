#pragma once

#include <QLabel>

#include <functional>

// A text of the customer panels that opens something when pressed: its colour, and the accent
// colour underlined while the pointer is over it or it is pressed. Without an action it is plain
// selectable text.
class CustomerPanelLinkLabel final : public QLabel {
    Q_OBJECT
public:
    CustomerPanelLinkLabel(const QString &text, QColor color, int weight, qreal size, QWidget *parent = nullptr);

    void setOnPressed(std::function<void()> onPressed);
    [[nodiscard]] bool isLink() const { return static_cast<bool>(m_onPressed); }
    [[nodiscard]] bool isHighlighted() const { return m_hovered || m_pressed; }
    // Runs the action as a click would.
    void press();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void restyle();

    QColor m_color;
    int m_weight;
    qreal m_size;
    bool m_hovered = false;
    bool m_pressed = false;
    std::function<void()> m_onPressed;
};
