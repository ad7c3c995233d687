#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// Where the pop-up menu and its sub-menus go in the window (all in window coordinates).
struct VDMenuPlacement {
    int left = 0;
    int top = 0;
    bool opensLeft = false;
    int height = 0; // the box height after clamping to the window
    bool operator==(const VDMenuPlacement &) const = default;
};

// How a menu opened under an anchor lines up with it: from the anchor's start edge (its end
// edge when `endAligned`), `gap` below it.
struct VDMenuAnchoring {
    bool endAligned = false;
    int gap = 4;
};

namespace VDDropDownPlacement {

// At a click: the box starts at the click, or ends there where it would cross the right or
// bottom edge. Under an anchor: 4 below it (or 4 above it when its bottom plus the box would
// cross the bottom), start-aligned, end-aligned when it would cross the far edge. A box
// taller than the window is clamped to it (it scrolls) and kept inside it vertically.
[[nodiscard]] VDMenuPlacement menu(QSize window, QSize box, std::optional<QPoint> click, QRect anchor, bool rtl,
                                   VDMenuAnchoring anchoring = {});

// Beside its row, touching it: on the side opensLeft names unless there is no room there;
// raised so that its bottom is level with the row's bottom when it would cross the bottom.
[[nodiscard]] VDMenuPlacement subMenu(QSize window, QSize box, QRect row, bool opensLeft);

} // namespace VDDropDownPlacement
