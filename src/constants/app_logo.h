#pragma once

#include <QSize>
#include <QString>

class QImage;

// The app's mark, shipped as a drawn image (":/assets/images/logo.svg") and rendered at the size
// asked for.
namespace AppLogo {

inline constexpr const char *asset = ":/assets/images/logo.svg";

// The mark within `size` logical pixels, its aspect kept; a null image when the asset is missing.
// Rendered once for each size and ratio (the last few are kept), from any thread.
[[nodiscard]] QImage image(QSize size, qreal devicePixelRatio = 1.0);
// Renders the mark at that size on a worker thread, for a later image() of it to find made.
void prepare(QSize size, qreal devicePixelRatio = 1.0);

} // namespace AppLogo
