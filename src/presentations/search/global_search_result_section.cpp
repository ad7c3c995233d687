/*
 * Lays out one result area's hits and keeps its header in view. A subclass ends its search in
 * showResult or showNothing; both drop the old tiles, set the visibility and emit resultShown, so
 * a listener can lay the results out again. The header is a child outside the layout, so pinHeader
 * and resizeEvent place it by hand, while the layout's top margin reserves its room.
 */
#include "global_search_result_section.h"

#include "app_searched_page_header_widget.h"
#include "presentations/search/global_search_style.h"

#include "constants/app_spacing.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

// The area starts hidden and stays so until showResult makes it visible.
GlobalSearchResultSection::GlobalSearchResultSection(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    // The header lies over the top margin and is moved by pinHeader.
    column->setContentsMargins(0, GlobalSearchStyle::defaults().areaHeaderHeight, 0, 0);
    column->setSpacing(0);
    m_grid = new QGridLayout;
    VDLayoutItems::setTight(m_grid);
    column->addLayout(m_grid);
    m_header = new AppSearchedPageHeaderWidget(this);
    setVisible(false);
}

// Skips the guarded pointers whose tile has been deleted elsewhere, so the list may be shorter
// than the number of tiles made.
QList<QWidget *> GlobalSearchResultSection::tiles() const
{
    QList<QWidget *> shown;
    for (const QPointer<QWidget> &tile : m_tiles)
        if (tile)
            shown.append(tile);
    return shown;
}

QString GlobalSearchResultSection::countedTitle(const QString &title, int count)
{
    return title + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}

// The n + 1 gaps are the two outer margins and the gaps between columns that showResult sets. With
// a gap of 10, a scroll bar of 10 and a width of 1000, three columns get (1000 - 10 - 40) / 3 =
// 316.
int GlobalSearchResultSection::columnWidth(qreal dialogWidth, int columns)
{
    const int n = std::max(1, columns);
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int free = int(dialogWidth) - scrollBar - AppSpacing::gap * (n + 1);
    return std::max(1, free / n);
}

// Deletes at once, which also takes the widgets out of their layouts. The column host goes last:
// its tiles are its children, and their guarded pointers are null by then.
void GlobalSearchResultSection::clearTiles()
{
    for (const QPointer<QWidget> &w : std::as_const(m_tiles))
        delete w.data();
    for (const QPointer<QWidget> &w : std::as_const(m_dividers))
        delete w.data();
    m_tiles.clear();
    m_dividers.clear();
    delete m_columns.data();
}

void GlobalSearchResultSection::showNothing()
{
    m_count = 0;
    clearTiles();
    setVisible(false);
    Q_EMIT resultShown();
}

// The title goes to the header as given, so a caller that wants the count in it runs countedTitle
// first. With 12 hits and a limit of 5, "Show more" is offered and five tiles are asked for.
void GlobalSearchResultSection::showResult(const QString &title, const std::optional<QString> &subtitle, int count,
                                           int limit, std::function<void()> onShowMore, const TileMaker &makeTile,
                                           int columns)
{
    clearTiles();
    m_count = count;
    m_header->setContent(title, subtitle, count > limit, std::move(onShowMore));
    const int shown = std::min(count, limit);
    m_grid->setSpacing(0);
    m_grid->setContentsMargins(QMargins());
    if (columns > 1) {
        // Columns of tiles of their own heights: each tile goes under the column that ends highest.
        m_columns = new QWidget(this);
        auto *row = new QHBoxLayout(m_columns);
        row->setContentsMargins(AppSpacing::gap, AppSpacing::gap, AppSpacing::gap, AppSpacing::gap);
        row->setSpacing(AppSpacing::gap);
        QList<QVBoxLayout *> stacks;
        QList<int> heights(columns, 0);
        for (int c = 0; c < columns; ++c) {
            auto *stack = new QVBoxLayout;
            stack->setContentsMargins(0, 0, 0, 0);
            stack->setSpacing(AppSpacing::gap);
            row->addLayout(stack, 1);
            stacks.append(stack);
        }
        for (int i = 0; i < shown; ++i) {
            QWidget *tile = makeTile(i, m_columns);
            if (!tile)
                continue;
            m_tiles.append(tile);
            // Ties go to the leftmost column. With a gap of 10 and two columns, tiles of 100, 40
            // and 50 go to columns 0, 1 and 1, leaving both at 110, so a fourth goes to column 0.
            const auto lowest = std::min_element(heights.begin(), heights.end());
            stacks[int(lowest - heights.begin())]->addWidget(tile);
            // The tiles have not been laid out yet, so the height is taken from a fixed size,
            // where there is one, or else from the size hint.
            const bool fixedHeight = tile->minimumHeight() == tile->maximumHeight();
            *lowest += (fixedHeight ? tile->minimumHeight() : tile->sizeHint().height()) + AppSpacing::gap;
        }
        for (QVBoxLayout *stack : std::as_const(stacks))
            stack->addStretch(1);
        m_grid->addWidget(m_columns, 0, 0);
    } else {
        int row = 0;
        for (int i = 0; i < shown; ++i) {
            QWidget *tile = makeTile(i, this);
            if (!tile)
                continue;
            // Tests the tiles kept so far rather than i: a maker that gives no tile for the first
            // hit then leaves no divider at the top.
            if (!m_tiles.isEmpty()) {
                auto *divider = new VDHorizontalDividerWidget(this);
                m_dividers.append(divider);
                m_grid->addWidget(divider, row++, 0);
            }
            m_tiles.append(tile);
            m_grid->addWidget(tile, row++, 0);
        }
    }
    setVisible(true);
    // The new tiles were created after the header and would otherwise be stacked over it.
    m_header->raise();
    Q_EMIT resultShown();
}

// For an area 300 high with a 44 header, a visibleTop of 400 gives 256 and one of -20 gives 0. The
// inner max keeps the clamp's upper bound from falling below 0 in an area shorter than its header.
void GlobalSearchResultSection::pinHeader(int visibleTop)
{
    const int top = std::clamp(visibleTop, 0, std::max(0, height() - GlobalSearchStyle::defaults().areaHeaderHeight));
    m_header->setGeometry(0, top, width(), GlobalSearchStyle::defaults().areaHeaderHeight);
    m_header->elide();
    m_header->raise();
}

void GlobalSearchResultSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_header->resize(width(), GlobalSearchStyle::defaults().areaHeaderHeight);
}
