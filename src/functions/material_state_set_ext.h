/*
 * Reads single flags out of a style state; the tests are independent, so a control can be focused,
 * pressed and hovered at once.
 */
#pragma once

#include <QStyle>

// Tests on a control's interaction states.
class MaterialStateSetExt final {
public:
    [[nodiscard]] static bool isFocused(QStyle::State states) { return states.testFlag(QStyle::State_HasFocus); }
    [[nodiscard]] static bool isPressed(QStyle::State states) { return states.testFlag(QStyle::State_Sunken); }
    [[nodiscard]] static bool isHovered(QStyle::State states) { return states.testFlag(QStyle::State_MouseOver); }
};
