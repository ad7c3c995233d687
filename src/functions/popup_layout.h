#pragma once

#include <QPointF>
#include <QSizeF>
#include <optional>

// Distances from a screen-sized stack's edges that place a pop-up beside a target; exactly one of
// left/right and one of top/bottom is set.
struct BoxPosition final {
    std::optional<qreal> left, top, right, bottom;
    bool operator==(const BoxPosition &other) const = default;
};

[[nodiscard]] BoxPosition getBoxPosition(QSizeF popupSize, QSizeF screenSize, QPointF targetOffset, QSizeF targetSize);
