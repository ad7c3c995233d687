#pragma once

#include <QString>

class QColor;
class QIcon;
class QPixmap;

// One named icon: an image shipped with the app, or a glyph of the outline icon font. The toolkit's
// own icons (close, person, checklist, pin, bell) are drawn from the same font.
struct AppIcon final {
    enum class Kind { image, fontGlyph, toolkit };

    Kind kind = Kind::fontGlyph;
    // Resource path of an image (":/assets/icons/pdf.png"); empty for glyphs.
    QString asset;
    // Code point in the icon font; 0 for images.
    char32_t codePoint = 0;

    [[nodiscard]] bool isGlyph() const { return kind != Kind::image; }
    // The glyph as text, to be drawn in AppFonts::iconFont(); empty for images.
    [[nodiscard]] QString glyph() const;
    // The icon at size × size logical pixels; glyphs in the given colour, images as they are.
    [[nodiscard]] QPixmap pixmap(int size, const QColor &color, qreal devicePixelRatio = 1.0) const;
    [[nodiscard]] QIcon icon(int size, const QColor &color) const;

    bool operator==(const AppIcon &other) const = default;
};
