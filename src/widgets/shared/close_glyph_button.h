#pragma once

#include <QString>

#include <functional>

class AppColors;
class QColor;
class QWidget;
class VDTertiaryTextButton;
struct AppIcon;

// The close button at the end of a dialog's or a panel's title bar: the close glyph of
// `iconSize` on a flat tertiary button with "Close (Esc)" as its tooltip, drawn in the palette's
// `colour` when one is named (read at each paint, so it follows the theme), and named `name`
// for tests when given.
namespace CloseGlyphButton {

[[nodiscard]] VDTertiaryTextButton *make(QWidget *parent, int iconSize, std::function<void()> onPressed,
                                         const QColor AppColors::*colour = nullptr, const QString &name = QString());

// The same flat button with another glyph and its own tooltip (a panel's tool icons, an editor's
// send and clear, a row's delete).
[[nodiscard]] VDTertiaryTextButton *withGlyph(QWidget *parent, const AppIcon &icon, int iconSize,
                                              const QString &tooltip, std::function<void()> onPressed,
                                              const QColor AppColors::*colour = nullptr,
                                              const QString &name = QString());

} // namespace CloseGlyphButton
