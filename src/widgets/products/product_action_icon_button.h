#pragma once

#include "widgets/base/buttons/vd_button_base.h"

#include <functional>

// A round icon button of the product tiles, rows and headers: one glyph of the icon font in its
// colour, a tooltip, the click pointer and a light tint while hovered.
class ProductActionIconButton final : public VDButtonBase {
    Q_OBJECT
public:
    ProductActionIconButton(const QString &glyph, const QColor &color, const QString &tooltip,
                            std::function<void()> onPressed, int iconSize = 22, QWidget *parent = nullptr);

    void setGlyph(const QString &glyph, const QColor &color);
    // The like heart: filled in the error colour while `filled`, else an outline in `outline`.
    void setHeart(bool filled, const QColor &outline);
    // A tinted background that stays while set (the menu button while its menu is open).
    void setActive(bool active);
    [[nodiscard]] bool isActive() const { return m_active; }
    [[nodiscard]] const QString &glyph() const { return m_glyph; }
    [[nodiscard]] QColor color() const { return m_color; }
    // Turns the glyph by this many degrees.
    void setRotation(qreal degrees);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    [[nodiscard]] VDButtonLook resolveLook(const VDButtonState &state) const override;
    void paintContent(QPainter &painter, const QRect &rect, const VDButtonLook &look) override;

private:
    QString m_glyph;
    QColor m_color;
    int m_iconSize;
    bool m_active = false;
    qreal m_rotation = 0;
};
