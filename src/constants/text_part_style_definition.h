#pragma once

#include "constants/app_text_style.h"

#include <QString>
#include <functional>
#include <optional>

// One rule that styles the parts of a text that its regular expression matches.
struct TextPartStyleDefinition final {
    QString pattern{};
    // Laid over the text's base style; unset members keep the base.
    std::optional<QColor> color{};
    std::optional<int> weight{};
    std::optional<QColor> background{};
    std::function<void()> onEnter;
    std::function<void()> onExit;
    // A wavy line of that colour under the part.
    std::optional<QColor> wavyUnderline{};
};
