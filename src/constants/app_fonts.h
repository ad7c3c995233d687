#pragma once

#include <QString>

class QFont;

// The app's two fonts, shipped among its assets: the UI font, known to the app as the family
// "VtxSans", and the outline icon font that AppIcons draws from.
class AppFonts final {
public:
    static constexpr const char *uiFamily = "VtxSans";

    // Registers both fonts with the font database once; later calls do nothing. Needs a
    // QGuiApplication. Returns false when a font file could not be loaded.
    static bool ensureRegistered();
    // Starts reading the font files into the font database on a worker thread, so that the
    // first window finds them read; ensureRegistered() waits for that work. Needs a
    // QGuiApplication; does nothing once the fonts are registered or being read.
    static void startRegistering();
    // After the desktop reported a change of the installed fonts: has the font database read the
    // system's fonts again, the app's two kept. Registers them first when that has not happened.
    static void reloadSystemFonts();

    // The icon font's family name ("Material Icons"), registering the fonts first.
    [[nodiscard]] static QString iconFamily();
    [[nodiscard]] static QFont iconFont(int pixelSize);
    [[nodiscard]] static QFont uiFont(qreal pointSize, int weight = 400);
    // The UI font at a size in pixels, with absolute letter spacing when given.
    [[nodiscard]] static QFont uiPixelFont(int pixels, int weight = 400, qreal letterSpacing = 0);
};
