#pragma once

#include "constants/app_colors.h"
#include "constants/app_text_style.h"

// The shared text styles.
class AppTextStyles final {
public:
    AppTextStyles() = default;

    // The Alt-key hints beside the product category entries: text colour at 80 % opacity.
    [[nodiscard]] AppTextStyle shortcutTextStyle(qreal size) const;

private:
    const AppColors _colors;
};
