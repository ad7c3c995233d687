/*
 * Records what a view paints and holds each run of text against the box that a BoxAt function
 * finds at the run's centre. check() does this for one viewport as it stands, while
 * checkScrolling() repeats it for cells and header at each scroll position and adds up the
 * results. A run yields one fault at most, as the first failed test ends its turn.
 */
#include "table_text_check.h"

#include "painted_text_recorder.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>

#include <algorithm>

namespace TableTextCheck {

Result check(QAbstractScrollArea *area, const BoxAt &box, const QString &what)
{
    Result result;
    QWidget *viewport = area->viewport();
    const QRectF shown(viewport->rect());
    const QChar ellipsis(0x2026);
    // Children are left out, so a view laid over this one does not mix its texts in.
    for (const PaintedTextRecorder::Run &run : PaintedTextRecorder::record(viewport, false)) {
        const QPoint at = run.rect.center().toPoint();
        const std::optional<QRect> cell = box(at);
        if (!cell)
            continue;
        ++result.checked;
        const QString where = QStringLiteral("%1 \"%2\" at %3,%4 %5 wide, its box %6..%7")
                                  .arg(what, run.text)
                                  .arg(run.rect.left())
                                  .arg(run.rect.top())
                                  .arg(run.rect.width())
                                  .arg(cell->left())
                                  .arg(cell->right());
        // An empty box means no text belongs here, so whatever was painted is a fault.
        if (cell->isEmpty() || run.outside(QRectF(*cell))) {
            result.faults << where;
            continue;
        }
        // A clip inside the view that cuts into the glyphs the view shows.
        if (run.clip) {
            // Only the part inside the viewport is held against the clip. In a view 100 wide, a
            // run from 80 to 130 clipped at 100 is judged by 80 to 100 and passes.
            PaintedTextRecorder::Run visible = run;
            visible.rect = run.rect & shown;
            if (!visible.rect.isEmpty() && visible.outside(*run.clip & shown)) {
                result.faults
                    << where + QStringLiteral(": cut by a clip %1..%2").arg(run.clip->left()).arg(run.clip->right());
                continue;
            }
        }
        if (!run.text.contains(ellipsis))
            continue;
        // A tooltip left from an earlier run would otherwise pass for this one's.
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QCoreApplication::sendEvent(viewport, &help);
        QString whole = run.text;
        // What is left of the shortened text must appear in the tooltip as one piece: "Long na…"
        // looks for "Long na".
        whole.remove(ellipsis);
        if (!QToolTip::isVisible() || !QToolTip::text().contains(whole.trimmed()))
            result.faults << where + QStringLiteral(": no tooltip with its whole text");
    }
    QToolTip::hideText();
    return result;
}

BoxAt cellAt(QTableView *view, int fromColumn, int toColumn)
{
    // The function keeps the bare pointer, so the view must outlive it.
    return [view, fromColumn, toColumn](const QPoint &at) -> std::optional<QRect> {
        const QModelIndex index = view->indexAt(at);
        if (index.isValid() && (index.column() < fromColumn || index.column() > toColumn))
            return std::nullopt;
        // A point on no cell gives an empty box, which check() reports.
        return index.isValid() ? view->visualRect(index) : QRect();
    };
}

BoxAt sectionAt(QTableView *view, int fromColumn, int toColumn)
{
    return [view, fromColumn, toColumn](const QPoint &at) -> std::optional<QRect> {
        QHeaderView *header = view->horizontalHeader();
        const int section = header->logicalIndexAt(at);
        if (section >= 0 && (section < fromColumn || section > toColumn))
            return std::nullopt;
        return section < 0
                   ? QRect()
                   : QRect(header->sectionViewportPosition(section), 0, header->sectionSize(section), header->height());
    };
}

Result checkScrolling(QTableView *view, int fromColumn, int toColumn, const QString &what)
{
    Result result;
    QScrollBar *bar = view->horizontalScrollBar();
    // Moves by half a page, at least one step, and stops exactly on the end: a range of 0 to 250
    // with a page of 200 is checked at 0, 100, 200 and 250.
    for (int offset = bar->minimum();; offset = std::min(offset + std::max(1, bar->pageStep() / 2), bar->maximum())) {
        bar->setValue(offset);
        // Lets events queued by the scrolling run before the view is painted.
        QCoreApplication::processEvents();
        result.add(check(view, cellAt(view, fromColumn, toColumn), what + QStringLiteral(" cell")));
        result.add(
            check(view->horizontalHeader(), sectionAt(view, fromColumn, toColumn), what + QStringLiteral(" header")));
        // Tested after the check, so the end position is covered and a view that cannot scroll is
        // still checked once.
        if (offset >= bar->maximum())
            break;
    }
    return result;
}

} // namespace TableTextCheck
