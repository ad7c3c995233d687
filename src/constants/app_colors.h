#pragma once

#include <QColor>

// The app's named colours. Every colour a screen draws comes from here.
class AppColors final {
public:
    AppColors();

    // The colour with its alpha set to opacity × 255, rounded to the nearest whole number.
    [[nodiscard]] static QColor withOpacity(const QColor &color, double opacity);
    // A style-sheet colour: "#RRGGBB" when opaque, else "rgba(r, g, b, alpha)" with alpha 0 to 255.
    [[nodiscard]] static QString toCss(const QColor &color);

    const QColor backgroundColor;
    const QColor darkBlueColor;
    const QColor textColor;
    const QColor mutedTextColor;
    const QColor accentColor;
    const QColor successColor;
    const QColor errorColor;
    const QColor lightTextColor;
    const QColor highlightColor;
    const QColor hoverColor;
    const QColor selectedColor;
    const QColor disabledColor;
    const QColor loaderBaseColor;
    const QColor loaderHighlightColor;
    const QColor accentTintColor;
    const QColor dangerColor;
    const QColor warningColor;

    // Fixed tones the theme uses that are not named colours: the divider grey, the tooltip
    // grey (grey shade 600), the toolkit palette's blue, white and black.
    const QColor themeDividerColor;
    const QColor themeTooltipColor;
    const QColor themeBlueColor;
    const QColor white;
    const QColor black;
    // The toolkit red that marks an invalid word in a text field.
    const QColor invalidWordColor;
};
