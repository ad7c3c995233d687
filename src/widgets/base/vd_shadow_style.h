#pragma once

class QWidget;

// A widget's drop shadow: the text colour at `opacity`, blurred over `blur` and dropped by `drop`
// below the widget. A screen's style struct holds one for each of its shadows.
struct VDShadowStyle {
    int blur = 0;
    int drop = 0;
    double opacity = 0;

    // Gives the widget this shadow, an effect it owns.
    void apply(QWidget *widget) const;
};
