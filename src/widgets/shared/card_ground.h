#pragma once

class QColor;
class QString;
class QWidget;

namespace CardGround {

// Names `card` and grounds it on the background colour with corners of `radius`, drawn by its
// style sheet (`#name { background; border-radius }`), so that a dialog's or a popup's card and
// its rounding come from one place.
void apply(QWidget *card, const QString &name, int radius);

// Grounds `widget` on `color` through its palette: Qt fills it behind its children.
void fill(QWidget *widget, const QColor &color);

} // namespace CardGround
