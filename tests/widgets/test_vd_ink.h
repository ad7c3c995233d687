#pragma once

#include <QImage>

// The leftmost pixel column holding ink (an opaque pixel darker than `maxLightness`), or -1.
inline int firstInkColumn(const QImage &image, int maxLightness)
{
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (const QColor c = image.pixelColor(x, y); c.alpha() > 128 && c.lightness() < maxLightness)
                return x;
    return -1;
}
