/*
 * Scales a rectangle by one factor; at 120 DPI (1.25) 10 becomes 12 and 1280 becomes 1600.
 */
#include "dpi_scaling.h"

HostRect scaleForDpi(HostRect logical, unsigned dpi)
{
    const double scale = double(dpi) / 96.0;
    const auto scaled = [scale](int value) { return int(double(value) * scale); };
    return {scaled(logical.x), scaled(logical.y), scaled(logical.width), scaled(logical.height)};
}
