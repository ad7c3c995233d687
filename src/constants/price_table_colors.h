#pragma once

#include <QColor>

// Colours of the price tables that the app's palette does not name.
namespace PriceTableColors {

// Rows of hot-selling products.
inline QColor hotSellColor()
{
    return QColor::fromRgb(0xFF, 0x79, 0x00);
}

} // namespace PriceTableColors
