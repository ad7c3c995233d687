#pragma once

#include <QWidget>

#include <functional>

class QLabel;

// What the catalog's category and series cards share in grid and list form: the pointing hand,
// the tap on a left click released inside, the hover each form shows its own way, and the
// subtitle's label when there is one.
class ProductsCardTileBase : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] QLabel *subtitleLabel() const { return m_subtitle; }

protected:
    ProductsCardTileBase(std::function<void()> onTap, QWidget *parent);

    void setSubtitleLabel(QLabel *subtitle) { m_subtitle = subtitle; }
    // The pointer came over the card (true) or left it.
    virtual void hoverChanged(bool hovered) = 0;

    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
    QLabel *m_subtitle = nullptr;
};
