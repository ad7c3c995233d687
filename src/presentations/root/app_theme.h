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
// Opens that font with a first text shaped in it (one of its own glyphs for the icon font), and
// with texts in the interface language when it is written in letters the UI font lacks, so that
// their fallback fonts are open too.
void prepareFont(const QFont &font);
// A later screen's font made ready in idle time, in laterFontSteps steps (one a turn, from 0):
// opened at the first as prepareFont opens it and, at the sizes of running text and below, its
// digits, Latin letters and punctuation drawn at every step, each a quarter of a pixel further
// than the one before, so that the first screen drawing them (a list's rows) finds their glyphs
// rendered wherever in a pixel they start.
constexpr int laterFontSteps = 4;
void prepareLaterFont(const QFont &font, int step);
// The fonts the screens after the first window open on first use: the UI font of every text
// role at every weight the screens set, and the icon font at every role's size. Start-up opens
// them one at a time in idle time once the first window has painted.
[[nodiscard]] QList<QFont> laterFonts();
[[nodiscard]] QPalette palette();
[[nodiscard]] const QString &styleSheet();
// Installs the font, the palette and the style sheet on the application.
void apply(QApplication &app);

} // namespace AppTheme
