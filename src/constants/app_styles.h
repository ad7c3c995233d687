#pragma once

#include "constants/app_colors.h"
#include "constants/app_icons.h"
#include "constants/app_shortcuts.h"
#include "constants/app_text_styles.h"

// The one holder of the app's icons, colours, shortcut words and text styles.
class AppStyles final {
public:
    AppStyles() = default;
    AppStyles(const AppStyles &) = delete;
    AppStyles &operator=(const AppStyles &) = delete;

    [[nodiscard]] const AppIcons &icons() const { return _icons; }
    [[nodiscard]] const AppColors &colors() const { return _colors; }
    [[nodiscard]] const AppShortcuts &shortcuts() const { return _shortcuts; }
    [[nodiscard]] const AppTextStyles &textStyles() const { return _textStyles; }

private:
    const AppIcons _icons;
    const AppColors _colors;
    const AppShortcuts _shortcuts;
    const AppTextStyles _textStyles;
};

// The process's holder, created on first read and never replaced.
[[nodiscard]] const AppStyles &styles();
