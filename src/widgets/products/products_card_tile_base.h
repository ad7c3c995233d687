#pragma once

#include "widgets/base/vd_click_area.h"

class QLabel;

// What the catalog's category and series cards share in grid and list form: the pointing hand,
// the tap on a left click released inside, the hover each form shows its own way, and the
// subtitle's label when there is one.
class ProductsCardTileBase : public VDClickArea {
    Q_OBJECT
public:
    [[nodiscard]] QLabel *subtitleLabel() const { return m_subtitle; }

protected:
    ProductsCardTileBase(std::function<void()> onTap, QWidget *parent);

    void setSubtitleLabel(QLabel *subtitle) { m_subtitle = subtitle; }
    // The pointer came over the card (true) or left it.
    void hoverChanged(bool hovered) override = 0;

private:
    QLabel *m_subtitle = nullptr;
};
