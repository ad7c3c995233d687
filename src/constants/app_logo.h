#pragma once

#include <QSize>
#include <QString>

class QImage;

// The app's mark, shipped as a drawn image (":/assets/images/logo.svg") and rendered at the size
// asked for.
namespace AppLogo {

inline constexpr const char *asset = ":/assets/images/logo.svg";

// The mark within `size` logical pixels, its aspect kept; a null image when the asset is missing.
[[nodiscard]] QImage image(QSize size, qreal devicePixelRatio = 1.0);

} // namespace AppLogo
