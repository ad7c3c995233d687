#pragma once

#include <QList>
#include <QString>

class QWidget;

// The look the price, stock and carton panels share: a two-row kit table (tinted heading row,
// thin border, corners of 14) with fixed-width columns, optionally in a strip 105 high that
// scrolls sideways with an always-visible bottom scrollbar.
namespace ProductPanelTable {

inline constexpr int stripHeight = 105;
inline constexpr int scrollbarThickness = 10;

// headings and values hold one widget per column, in order; the table takes them over.
[[nodiscard]] QWidget *build(const QList<QWidget *> &headings, const QList<QWidget *> &values, int columnWidth,
                             QWidget *parent);
// The table inside the horizontally scrolling strip.
[[nodiscard]] QWidget *scrollingStrip(QWidget *table, QWidget *parent);
// The price and stock panels' strip in place of `content`, added to the panel's layout; with no
// column the panel keeps no strip and shrinks to nothing.
void replaceStrip(QWidget *panel, QWidget *&content, const QList<QWidget *> &headings, const QList<QWidget *> &values,
                  int columnWidth);
// A cell of the widgets side by side, `spacing` apart, centred between two stretches.
[[nodiscard]] QWidget *centredRow(const QList<QWidget *> &parts, int spacing);
// A plain label in the kit's value or heading text style.
[[nodiscard]] QWidget *textCell(const QString &text, bool heading, QWidget *parent = nullptr);
// The country's display name: all capitals when listed among the upper-case names, else a
// capital first letter and the rest in small letters.
[[nodiscard]] QString countryDisplayName(const QString &country, const QStringList &upperCaseCountries);

} // namespace ProductPanelTable
