#pragma once

#include <QString>

class QColor;
class QToolButton;
class QWidget;

// The flat tool buttons of title bars and tool rows: a glyph at a square `iconSize`, raised only
// under the pointer, named `name` for tests.
namespace FlatToolButton {

// A page's Refresh: the refresh glyph in `colour`, with "Refresh" and its R shortcut as tooltip.
[[nodiscard]] QToolButton *refresh(QWidget *parent, const QString &name, int iconSize, const QColor &colour);
// A dialog's or panel's close: the close glyph in the text colour, with "Close (Esc)" as tooltip.
[[nodiscard]] QToolButton *close(QWidget *parent, const QString &name, int iconSize);

} // namespace FlatToolButton
