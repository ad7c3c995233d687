#pragma once

#include <QString>

class AppColors;
class QColor;
class QWidget;
class VDTertiaryTextButton;
struct AppIcon;

// A glyph button of the CRM's panels and editors: `icon` at `iconSize` on a flat tertiary button,
// drawn in the palette's `colour` in every state (read at each paint, so it follows the theme),
// with `tooltip`, named `name` for tests. Its press is the caller's to set.
[[nodiscard]] VDTertiaryTextButton *crmGlyphButton(const AppIcon &icon, int iconSize, const QColor AppColors::*colour,
                                                   const QString &tooltip, const QString &name, QWidget *parent);
