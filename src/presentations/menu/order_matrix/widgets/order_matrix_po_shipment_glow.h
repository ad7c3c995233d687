#pragma once

#include "constants/app_styles.h"
#include "widgets/base/widget_glow.h"

// The shipment editor's red glows: transparent at rest, so a field that is not flagged shows
// neither red nor a box of its own over the side column or the table.
namespace OrderMatrixPOShipmentGlow {

[[nodiscard]] inline WidgetGlow *make(QWidget *child, QWidget *parent, int count = 2)
{
    WidgetGlowParams params;
    params.glowColor = Qt::transparent;
    params.glowCount = count;
    params.glowRadiusFactor = 0.5;
    params.animate = false;
    return new WidgetGlow(child, params, parent);
}

inline void set(WidgetGlow *glow, bool on)
{
    if (!glow)
        return;
    glow->setGlowColor(on ? styles().colors().errorColor : QColor(Qt::transparent));
    glow->setAnimate(on);
}

} // namespace OrderMatrixPOShipmentGlow
