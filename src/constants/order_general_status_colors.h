#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The colours of an order's general statuses; none for any other text.
namespace OrderGeneralStatusColors {
[[nodiscard]] inline std::optional<QColor> of(const std::optional<QString> &status)
{
    if (!status)
        return std::nullopt;
    if (*status == QLatin1String("Payment Pending"))
        return QColor::fromRgb(0xF4, 0x43, 0x36);
    if (*status == QLatin1String("Payment Partial"))
        return QColor::fromRgb(0xFF, 0xC1, 0x07);
    if (*status == QLatin1String("Processing"))
        return QColor::fromRgb(0x21, 0x96, 0xF3);
    if (*status == QLatin1String("Shipped"))
        return QColor::fromRgb(0x4C, 0xAF, 0x50);
    return std::nullopt;
}
} // namespace OrderGeneralStatusColors
