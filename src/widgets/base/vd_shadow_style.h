#pragma once

#include <QtGlobal>

class QColor;
class QWidget;

// A widget's drop shadow: the text colour at `opacity`, blurred over `blur` and dropped by `drop`
// below the widget. A screen's style struct holds one for each of its shadows.
struct VDShadowStyle {
    qreal blur = 0;
    qreal drop = 0;
    double opacity = 0;

    // The shadow of a surface raised by `elevation`: twice that blurred, a third of it dropped,
    // at a quarter opacity.
    [[nodiscard]] static constexpr VDShadowStyle raised(int elevation)
    {
        return {elevation * 2.0, elevation / 3.0, 0.25};
    }

    // Gives the widget this shadow, an effect it owns.
    void apply(QWidget *widget) const;
    // The same in `ink` instead of the text colour.
    void apply(QWidget *widget, const QColor &ink) const;
};
