#pragma once

class QColor;
class QPainter;
class QRectF;
struct AppIcon;

// Small pictures the kit paints itself, so that they scale with their box.
namespace VDKitPainters {

// An ellipse filling `box`, or a rectangle with corners of `radius`, in `color` without an
// outline; the painter is left with no pen and that colour's brush.
void fillEllipse(QPainter &painter, const QRectF &box, const QColor &color);
void fillRoundedRect(QPainter &painter, const QRectF &box, qreal radius, const QColor &color);
// A rounded check mark filling `box`.
void paintCheckMark(QPainter &painter, const QRectF &box, const QColor &color);
// A square check box of `box` with corner radius 5 and a 1-wide border: ticked, filled and
// bordered in `accent` with a check mark of 18 in `mark`; unticked, empty in `border`.
void paintCheckBox(QPainter &painter, const QRectF &box, bool ticked, const QColor &accent, const QColor &mark,
                   const QColor &border);
// An icon of `size` in `color`, centred in `box` and turned by `rotation` degrees clockwise.
void paintIcon(QPainter &painter, const AppIcon &icon, const QRectF &box, int size, const QColor &color,
               qreal rotation = 0);
// The round selection box of a table row, 20 wide, centred in `box`: ticked, filled with the
// accent and holding the tick in the light text colour; unticked, an empty circle with a 1-wide
// border in the text colour.
void paintSelectionCircle(QPainter &painter, const QRectF &box, bool ticked);

} // namespace VDKitPainters
