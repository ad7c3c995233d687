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

// Where a list that drops from a field opens in a window `windowHeight` high: below the field
// when it fits there, above it when it fits only there, else on the roomier side, shortened to
// the room that side has. `gap` stands between the field and the list, and the list keeps that
// far from the window's edge. The field's box runs from `fieldTop` through `fieldBottom`.
struct DropListPlacement final {
    bool above = false;
    int top = 0;
    int height = 0;
    bool operator==(const DropListPlacement &other) const = default;
};

[[nodiscard]] DropListPlacement placeDropList(int wantedHeight, int windowHeight, int fieldTop, int fieldBottom,
                                              int gap);
