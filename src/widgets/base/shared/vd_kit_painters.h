#pragma once

class QColor;
class QPainter;
class QRectF;

// Small pictures the kit paints itself, so that they scale with their box.
namespace VDKitPainters {

// A rounded check mark filling `box`.
void paintCheckMark(QPainter &painter, const QRectF &box, const QColor &color);
// A square check box of `box` with corner radius 5 and a 1-wide border: ticked, filled and
// bordered in `accent` with a check mark of 18 in `mark`; unticked, empty in `border`.
void paintCheckBox(QPainter &painter, const QRectF &box, bool ticked, const QColor &accent, const QColor &mark,
                   const QColor &border);

} // namespace VDKitPainters
