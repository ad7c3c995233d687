#pragma once

#include "widgets/base/buttons/vd_button_base.h"

// The compact filter glyph of the search bars: muted while idle; while filters are on, red on a
// light red pill over a page-coloured backdrop, inside a pulsing red glow.
class FiltersGlyphButton final : public VDButtonBase {
    Q_OBJECT
public:
    FiltersGlyphButton(qreal iconSize, QWidget *parent = nullptr);

    void setActive(bool active);
    [[nodiscard]] bool isActive() const { return m_active; }

protected:
    [[nodiscard]] VDButtonLook resolveLook(const VDButtonState &state) const override;
    void paintContent(QPainter &p, const QRect &r, const VDButtonLook &look) override;

private:
    qreal m_iconSize;
    bool m_active = false;
};
