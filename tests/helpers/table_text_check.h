#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAbstractScrollArea;
class QTableView;

// Holds every text a scrolling view paints against the box it belongs to: each run is painted
// whole inside its cell or header section and no clip inside that box cuts its glyphs, or it ends
// in an ellipsis inside it and the view's tooltip at that point gives its whole text. Glyphs cut
// only by the view's own edge (a cell scrolled half out of sight) are the scrolling's, not a fault.
namespace TableTextCheck {

// The box a text painted at a point belongs to, in the viewport's coordinates; none when another
// view covers that point (its texts are checked there), an empty box when nothing should be
// painted there.
using BoxAt = std::function<std::optional<QRect>(const QPoint &)>;

struct Result {
    int checked = 0;
    // One line per fault: what, the text, where it is and its box.
    QStringList faults;

    void add(const Result &other)
    {
        checked += other.checked;
        faults += other.faults;
    }
};

// Every run `area` paints in its viewport, held against `box`; `what` names the view in faults.
[[nodiscard]] Result check(QAbstractScrollArea *area, const BoxAt &box, const QString &what);

// The cells and the header sections of the columns `fromColumn` to `toColumn` of `view`.
[[nodiscard]] BoxAt cellAt(QTableView *view, int fromColumn, int toColumn);
[[nodiscard]] BoxAt sectionAt(QTableView *view, int fromColumn, int toColumn);

// The cells and the header of those columns, at every horizontal scroll position from the start
// to the end by half a page: each column is checked where the scrolling brings it into view.
// Leaves the view scrolled to its end.
[[nodiscard]] Result checkScrolling(QTableView *view, int fromColumn, int toColumn, const QString &what);

} // namespace TableTextCheck
