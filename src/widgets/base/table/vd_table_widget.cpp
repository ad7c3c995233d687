/*
 * Lays out and paints a table whose cells are ready-made widgets, as one grid or as a header grid
 * above a body grid. rebuild turns the rows and options into m_scope, moves the cells into new
 * grids and has them placed. placeGrids gives both grids the table's width, and a grid works out
 * column widths first, then row heights from them. Painting reuses the widths and heights stored
 * by the last layoutCells call. Scrolling the enclosing area runs placeGrids again, which shifts
 * only the header over the body.
 */
#include "widgets/base/table/vd_table_widget.h"

#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/table/vd_table_cell_widget.h"
#include "constants/app_styles.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

using namespace VDKitPalette;

// One grid of rows: column widths, row heights, row fills and lines. Lines take no room;
// they are drawn over the cell boundaries.
class VDTableGrid final : public QWidget {
public:
    // Takes the cells over as children, so they are deleted with the grid unless they are moved
    // out first. The column count is that of the longest row; shorter rows leave their last
    // columns empty.
    VDTableGrid(const QList<VDTableRowEntity> &rows, const VDTableBorder &border, const VDTableInherited &scope,
                std::optional<QColor> background, QWidget *parent)
        : QWidget(parent), m_border(border), m_scope(scope), m_background(std::move(background))
    {
        setObjectName(QStringLiteral("VDTableGrid"));
        for (const VDTableRowEntity &row : rows) {
            Row r;
            r.decoration = row.decoration;
            for (QWidget *cell : row.cells) {
                // setParent hides a widget, so each cell needs show() to appear with the grid.
                cell->setParent(this);
                cell->show();
                r.cells << cell;
                m_columns = std::max(m_columns, int(row.cells.size()));
            }
            m_rows << r;
        }
    }

    // A cell deleted since the grid was built comes out as null and keeps its place, so list
    // positions still match columns.
    [[nodiscard]] QList<QList<QWidget *>> cells() const
    {
        QList<QList<QWidget *>> out;
        for (const Row &r : m_rows) {
            QList<QWidget *> row;
            for (const auto &c : r.cells)
                row << c.data();
            out << row;
        }
        return out;
    }

    [[nodiscard]] VDTableColumnWidth columnWidth(int column) const
    {
        return m_scope.columnWidths.value(column, m_scope.defaultColumnWidth);
    }

    // Looks only at this grid's own cells, so a header grid and a body grid can measure different
    // widths for the same column.
    [[nodiscard]] int contentWidth(int column) const
    {
        int w = 0;
        for (const Row &r : m_rows)
            if (column < r.cells.size() && r.cells.at(column))
                w = std::max(w, r.cells.at(column)->sizeHint().width());
        return w;
    }

    // Column widths for a total width (the natural width when width is below 0).
    [[nodiscard]] QList<int> widthsFor(int width) const
    {
        // The first pass settles fixed and content columns and adds up the weights of the flexible
        // ones, which share the rest afterwards.
        QList<int> widths(m_columns, 0);
        qreal used = 0, weights = 0;
        for (int c = 0; c < m_columns; ++c) {
            const VDTableColumnWidth w = columnWidth(c);
            switch (w.kind) {
            case VDTableColumnWidth::Kind::fixed:
                widths[c] = qRound(w.value);
                used += widths[c];
                break;
            case VDTableColumnWidth::Kind::content:
                widths[c] = contentWidth(c);
                used += widths[c];
                break;
            case VDTableColumnWidth::Kind::flex: weights += w.value; break;
            }
        }
        // With no weight to share by, the widths stay as they are, even if they do not fill the
        // given width. This also keeps the divisions by weights below from dividing by zero.
        if (weights <= 0)
            return widths;
        if (width < 0) {
            // Natural width: each flexible column as wide as its share needs for its widest cell.
            qreal perWeight = 0;
            // Weights 1 and 2 with widest cells of 50 and 60 need 50 and 30 per unit of weight;
            // the larger, 50, gives widths of 50 and 100.
            for (int c = 0; c < m_columns; ++c)
                if (columnWidth(c).kind == VDTableColumnWidth::Kind::flex && columnWidth(c).value > 0)
                    perWeight = std::max(perWeight, contentWidth(c) / columnWidth(c).value);
            for (int c = 0; c < m_columns; ++c)
                if (columnWidth(c).kind == VDTableColumnWidth::Kind::flex)
                    widths[c] = qCeil(perWeight * columnWidth(c).value);
            return widths;
        }
        // When the other columns already take more than the width, nothing is left and the
        // flexible ones get 0.
        const qreal left = std::max<qreal>(0, width - used);
        int given = 0, lastFlex = -1;
        for (int c = 0; c < m_columns; ++c) {
            if (columnWidth(c).kind != VDTableColumnWidth::Kind::flex)
                continue;
            widths[c] = int(left * columnWidth(c).value / weights);
            given += widths[c];
            lastFlex = c;
        }
        // Cutting each share to an int loses pixels, and the last flexible column takes them. For
        // 100 pixels and weights 1 and 2 the shares are 33 and 66, so the last column becomes 67.
        if (lastFlex >= 0)
            widths[lastFlex] += int(left) - given;
        return widths;
    }

    // A row is as tall as its tallest cell at the given column widths. Deleted cells are skipped,
    // and a row without cells gets height 0.
    [[nodiscard]] QList<int> heightsFor(const QList<int> &widths) const
    {
        QList<int> heights;
        for (const Row &r : m_rows) {
            int h = 0;
            for (int c = 0; c < r.cells.size(); ++c) {
                QWidget *cell = r.cells.at(c);
                if (!cell)
                    continue;
                h = std::max(h, cell->hasHeightForWidth() ? cell->heightForWidth(widths.value(c))
                                                          : cell->sizeHint().height());
            }
            heights << h;
        }
        return heights;
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        const QList<int> widths = widthsFor(-1);
        int w = 0, h = 0;
        for (int x : widths)
            w += x;
        for (int y : heightsFor(widths))
            h += y;
        return {w, h};
    }

    // Leaves m_widths and m_heights alone, so a height can be asked for at any width without
    // disturbing the layout in use.
    [[nodiscard]] int heightFor(int width) const
    {
        int h = 0;
        for (int y : heightsFor(widthsFor(width)))
            h += y;
        return h;
    }

    // Stores the sizes that paintEvent draws by, so it has to run again when the width or the
    // cells change, or the lines no longer match the cells.
    void layoutCells()
    {
        m_widths = widthsFor(width());
        m_heights = heightsFor(m_widths);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        int y = 0;
        for (int r = 0; r < m_rows.size(); ++r) {
            int x = 0;
            for (int c = 0; c < m_rows.at(r).cells.size(); ++c) {
                QWidget *cell = m_rows.at(r).cells.at(c);
                const int w = m_widths.value(c);
                if (cell) {
                    const auto *vdCell = qobject_cast<VDTableCellWidget *>(cell);
                    const VDTableVerticalAlignment va =
                        vdCell ? vdCell->effectiveVerticalAlignment() : VDTableVerticalAlignment::middle;
                    // A widget that is not a kit cell keeps its own height and sits in the middle:
                    // 20 high in a row of 40, it starts 10 below the row's top. A kit cell fills
                    // the row, so its offset comes to 0.
                    int h = cell->hasHeightForWidth() ? cell->heightForWidth(w) : cell->sizeHint().height();
                    h = std::min(h, m_heights.at(r));
                    if (vdCell)
                        h = m_heights.at(r); // a kit cell aligns its own content
                    int cy = y;
                    if (va == VDTableVerticalAlignment::middle)
                        cy += (m_heights.at(r) - h) / 2;
                    else if (va == VDTableVerticalAlignment::bottom)
                        cy += m_heights.at(r) - h;
                    // Right to left mirrors the columns: in a grid 300 wide, a first column of 100
                    // starts at 200.
                    cell->setGeometry(rtl ? width() - x - w : x, cy, w, h);
                }
                x += w;
            }
            y += m_heights.at(r);
        }
        update();
    }

protected:
    void resizeEvent(QResizeEvent *) override { layoutCells(); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        if (m_background)
            p.fillRect(rect(), *m_background);
        int y = 0;
        // Before the first layout there are no heights yet; the second bound keeps the loop from
        // reading the empty list.
        for (int r = 0; r < m_rows.size() && r < m_heights.size(); ++r) {
            if (m_rows.at(r).decoration)
                p.fillRect(QRect(0, y, width(), m_heights.at(r)), *m_rows.at(r).decoration);
            y += m_heights.at(r);
        }
        auto line = [&p](const VDTableBorderSide &side, QLineF l) {
            p.setPen(QPen(side.color, side.width, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(l);
        };
        const qreal w = width(), h = height();
        if (m_border.horizontalInside) {
            qreal yy = 0;
            // Stops one row early, as the outer edge belongs to the border's sides: three rows of
            // 20 give lines at 20 and 40.
            for (int r = 0; r + 1 < m_heights.size(); ++r) {
                yy += m_heights.at(r);
                line(*m_border.horizontalInside, QLineF(0, yy, w, yy));
            }
        }
        if (m_border.verticalInside) {
            qreal xx = 0;
            for (int c = 0; c + 1 < m_widths.size(); ++c) {
                xx += m_widths.at(c);
                const qreal at = rtl ? w - xx : xx;
                line(*m_border.verticalInside, QLineF(at, 0, at, h));
            }
        }
        // The first test rules out four empty sides, which would also compare equal. Corners are
        // rounded only when all four sides match, because the outline is then one shape drawn with
        // one pen; otherwise the radius is not used and each side is a straight line.
        const bool allOuter = m_border.top && m_border.top == m_border.right && m_border.top == m_border.bottom
                              && m_border.top == m_border.left;
        if (allOuter && m_border.radius > 0) {
            p.setRenderHint(QPainter::Antialiasing);
            const qreal inset = m_border.top->width / 2;
            p.setPen(QPen(m_border.top->color, m_border.top->width));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_border.radius, m_border.radius);
            return;
        }
        // Moving a side in by half its width keeps the whole stroke inside the widget: a width of
        // 1 centred on 0.5 covers 0 to 1.
        if (m_border.top)
            line(*m_border.top, QLineF(0, m_border.top->width / 2, w, m_border.top->width / 2));
        if (m_border.bottom)
            line(*m_border.bottom, QLineF(0, h - m_border.bottom->width / 2, w, h - m_border.bottom->width / 2));
        if (m_border.left)
            line(*m_border.left, QLineF(m_border.left->width / 2, 0, m_border.left->width / 2, h));
        if (m_border.right)
            line(*m_border.right, QLineF(w - m_border.right->width / 2, 0, w - m_border.right->width / 2, h));
    }

private:
    struct Row {
        std::optional<QColor> decoration;
        QList<QPointer<QWidget>> cells;
    };
    QList<Row> m_rows;
    int m_columns = 0;
    VDTableBorder m_border;
    // Refers to the table's own m_scope, which rebuild overwrites in place; a grid built on a
    // temporary would be left dangling.
    const VDTableInherited &m_scope;
    std::optional<QColor> m_background;
    QList<int> m_widths;
    QList<int> m_heights;
};

VDTableWidget::VDTableWidget(const QList<VDTableRowEntity> &rows, Options options, QWidget *parent)
    : QWidget(parent), m_rows(rows), m_options(std::move(options))
{
    setObjectName(QStringLiteral("VDTableWidget"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Gives m_body a grid whatever the rows are, even none, which is why the sizing and placing
    // methods use it without a null check.
    rebuild();
}

// The colour is read from the current styles at the time of the call. A table keeps the border it
// got in rebuild until the next rebuild.
VDTableBorderSide VDTableWidget::kBorderSide()
{
    return {AppColors::withOpacity(styles().colors().textColor, 0.2), 1};
}

VDTableBorder VDTableWidget::kTableBorder()
{
    return VDTableBorder::all(kBorderSide());
}

QColor VDTableWidget::defaultHeaderTableRowDecoration()
{
    return AppColors::withOpacity(styles().colors().mutedTextColor, 0.1);
}

QColor VDTableWidget::defaultValueTableRowDecoration()
{
    return AppColors::withOpacity(styles().colors().mutedTextColor, 0.075);
}

// The search starts at the parent, so a table passed in itself gets the scope of the table around
// it, not its own. The pointer leads into that table: it is valid only while the table lives, and
// what it points to changes with each rebuild.
const VDTableInherited *VDTableWidget::of(const QWidget *widget)
{
    for (const QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (const auto *table = qobject_cast<const VDTableWidget *>(w))
            return &table->m_scope;
    }
    return nullptr;
}

// Cells that are not in the new rows are deleted with their old grid; those handed in again are
// kept.
void VDTableWidget::setRows(const QList<VDTableRowEntity> &rows)
{
    m_rows = rows;
    rebuild();
}

void VDTableWidget::setOptions(const Options &options)
{
    m_options = options;
    rebuild();
}

QWidget *VDTableWidget::headerGrid() const
{
    return m_header;
}

QWidget *VDTableWidget::bodyGrid() const
{
    return m_body;
}

QList<QList<QWidget *>> VDTableWidget::cellRows() const
{
    QList<QList<QWidget *>> out;
    if (m_header)
        out << m_header->cells();
    if (m_body)
        out << m_body->cells();
    return out;
}

void VDTableWidget::rebuild()
{
    VDTableInherited scope;
    scope.valueTextStyle = m_options.valueTextStyle;
    scope.headerTextStyle = m_options.headerTextStyle;
    scope.centerCells = m_options.centerCells;
    scope.border = m_options.border.value_or(kTableBorder());
    if (m_options.borderRadius)
        scope.border.radius = *m_options.borderRadius;
    scope.columnWidths = m_options.columnWidths;
    scope.defaultColumnWidth = m_options.defaultColumnWidth;
    scope.cellPadding = m_options.cellPadding;
    scope.color = m_options.color;
    m_scope = scope;

    // Cells handed in again (a rebuild from the same rows) must outlive the old grids.
    for (const VDTableRowEntity &row : std::as_const(m_rows))
        for (QWidget *cell : row.cells)
            cell->setParent(this);
    delete m_header;
    delete m_body;
    m_header = nullptr;
    m_body = nullptr;

    // Content widths are measured per grid, so a separate header would not line up with its body.
    // One content-sized entry, or a content-sized default even if no column falls back on it,
    // therefore keeps all rows in a single grid.
    bool contentSized = m_scope.defaultColumnWidth.kind == VDTableColumnWidth::Kind::content;
    for (const VDTableColumnWidth &w : std::as_const(m_scope.columnWidths))
        contentSized = contentSized || w.kind == VDTableColumnWidth::Kind::content;
    const bool pinned = !m_rows.isEmpty() && !contentSized && m_rows.first().isHeader;
    if (pinned) {
        m_header = new VDTableGrid({m_rows.first()}, m_scope.border, m_scope, m_scope.color, this);
        VDTableBorder bodyBorder = m_scope.border;
        // Only a border set in the options gives the body a top line. With the default border, the
        // header's bottom line alone marks the seam.
        bodyBorder.top = m_options.border ? m_options.border->top : std::nullopt;
        m_body = new VDTableGrid(m_rows.mid(1), bodyBorder, m_scope, std::nullopt, this);
    } else {
        m_body = new VDTableGrid(m_rows, m_scope.border, m_scope, std::nullopt, this);
    }
    // Runs once m_scope is filled and the cells sit in their new grids, and before placeGrids
    // measures them.
    const QList<QList<QWidget *>> rows = cellRows();
    for (const auto &row : rows)
        for (QWidget *cell : row)
            if (auto *vd = qobject_cast<VDTableCellWidget *>(cell))
                vd->applyScope();
    // A child added to a parent that is already visible stays hidden until it is shown, as happens
    // after setRows or setOptions.
    if (m_header)
        m_header->show();
    m_body->show();
    updateGeometry();
    placeGrids();
    watchScrollArea();
}

QSize VDTableWidget::sizeHint() const
{
    QSize s = m_body->sizeHint();
    if (m_header) {
        const QSize h = m_header->sizeHint();
        s = QSize(std::max(s.width(), h.width()), s.height() + h.height());
    }
    return s;
}

QSize VDTableWidget::minimumSizeHint() const
{
    // Asks for the full height at the current width, while the width itself may shrink to 0.
    return {0, heightForWidth(width())};
}

int VDTableWidget::heightForWidth(int width) const
{
    return m_body->heightFor(width) + (m_header ? m_header->heightFor(width) : 0);
}

void VDTableWidget::placeGrids()
{
    const int headerHeight = m_header ? m_header->heightFor(width()) : 0;
    m_body->setGeometry(0, headerHeight, width(), m_body->heightFor(width()));
    // Called directly as well, because setGeometry sends no resize event when the size is
    // unchanged, and new cells still need placing.
    m_body->layoutCells();
    if (!m_header)
        return;
    // Pinned: the header stays at the top of the scroll area's view while the body passes under it.
    int offset = 0;
    // mapTo needs an ancestor as its target, and the table may have left the remembered area
    // since.
    if (m_scrollArea && m_scrollArea->viewport()->isAncestorOf(this)) {
        const int top = mapTo(m_scrollArea->viewport(), QPoint(0, 0)).y();
        // The shift is limited so that the header stops at the table's end. With a table 200 high
        // and a header of 30, scrolling 50 past the top shifts it by 50, and scrolling 190 past
        // shifts it by 170.
        if (top < 0)
            offset = std::clamp(-top, 0, std::max(0, height() - headerHeight));
    }
    m_header->setGeometry(0, offset, width(), headerHeight);
    m_header->layoutCells();
    m_header->raise();
}

void VDTableWidget::watchScrollArea()
{
    QScrollArea *area = nullptr;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if ((area = qobject_cast<QScrollArea *>(w)))
            break;
    // Returning early for the same area avoids a second connection to its scroll bar.
    if (area == m_scrollArea)
        return;
    if (m_scrollArea)
        disconnect(m_scrollArea->verticalScrollBar(), nullptr, this, nullptr);
    m_scrollArea = area;
    if (area)
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeGrids(); });
}

void VDTableWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeGrids();
}

bool VDTableWidget::event(QEvent *event)
{
    // The table may be built before it is put in a scroll area. ParentChange covers a new direct
    // parent; Show catches a change made further up, which sends this widget no ParentChange.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        watchScrollArea();
    if (event->type() == QEvent::LayoutRequest)
        placeGrids();
    return QWidget::event(event);
}
