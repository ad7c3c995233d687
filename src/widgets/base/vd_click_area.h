#pragma once

#include <QWidget>

#include <functional>

class QMouseEvent;

// A widget that runs a function on a click: a left-button press released over it (a press dragged
// off before the release does nothing). It shows the pointing hand; what it shows is laid out in
// it or painted by a subclass, which hears of the pointer coming over it and leaving.
class VDClickArea : public QWidget {
public:
    explicit VDClickArea(std::function<void()> onClick, QWidget *parent = nullptr);

protected:
    // The pointer came over the area (true) or left it; nothing by default.
    virtual void hoverChanged(bool hovered);

    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onClick;
};
