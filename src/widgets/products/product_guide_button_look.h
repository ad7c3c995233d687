#pragma once

#include "constants/app_icon.h"

#include <QString>

class QToolButton;

namespace ProductGuideButtonLook {

inline constexpr int iconSize = 22;

// The muted icon button of the guide openers: icon, tooltip, pointer; always enabled.
void apply(QToolButton *button, const AppIcon &icon, const QString &tooltip);

} // namespace ProductGuideButtonLook
