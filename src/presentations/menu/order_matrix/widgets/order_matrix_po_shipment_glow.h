#pragma once

#include "constants/app_styles.h"
#include "widgets/base/widget_glow.h"

// The shipment editor's red glows. The kit tints a glow's child even at rest; the shipment's
// glows rest in the page colour, so a field that is not flagged shows no red.
namespace OrderMatrixPOShipmentGlow {

[[nodiscard]] inline WidgetGlow *make(QWidget *child, QWidget *parent, int count = 2)
{
    WidgetGlowParams params;
    params.glowColor = styles().colors().backgroundColor;
    params.glowCount = count;
    params.glowRadiusFactor = 0.5;
    params.animate = false;
    return new WidgetGlow(child, params, parent);
}

inline void set(WidgetGlow *glow, bool on)
{
    if (!glow)
        return;
    glow->setGlowColor(on ? styles().colors().errorColor : styles().colors().backgroundColor);
    glow->setAnimate(on);
}

} // namespace OrderMatrixPOShipmentGlow
