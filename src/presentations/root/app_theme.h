#pragma once

#include <QFont>
#include <QList>
#include <QString>

class QApplication;
class QPalette;

// The app's one light theme: a palette seeded with the accent colour, the UI font family and one
// application style sheet for the component looks (dividers, selection, tooltips, buttons).
namespace AppTheme {

// Registers the UI font files under the family "VtxSans" (once).
void registerFonts();
// Registers the fonts and opens each face of the UI font once, and each of the given fonts, with
// its first text shaped, so that the first window finds them ready: start-up runs this while it
// waits anyway.
void prepareFonts(const QList<QFont> &more = {});
[[nodiscard]] QPalette palette();
[[nodiscard]] const QString &styleSheet();
// Installs the font, the palette and the style sheet on the application.
void apply(QApplication &app);

} // namespace AppTheme
