/*
 * Shows the catalog tree as rows and keeps them in step with the recorded selection. Two watches
 * drive it: a changed tree rebuilds every row and then marks the selection, a changed selection
 * only marks it. Marking queues one deferred step, which starts the delayed scroll and, once per
 * widget, reopens the recorded catalog page. The row and node tables are both keyed by the node's
 * value and are filled together while the rows are built.
 */
#include "product_side_bar_widget.h"

#include "constants/app_styles.h"
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/reactive.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/products_routes.h"
#include "widgets/base/expandable_side_bar_tile.h"
#include "widgets/custom/sidebar_tile.h"
#include "widgets/products/product_tile_style.h"
#include "presentations/products/products_style.h"

#include <QEasingCurve>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

ProductSideBarWidget::ProductSideBarWidget(QWidget *parent) : QScrollArea(parent), m_scroll(new QVariantAnimation(this))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setFixedWidth(ProductTileStyle::sidebarWidth);
    m_scroll->setDuration(scrollMs);
    m_scroll->setEasingCurve(QEasingCurve::InCubic);
    // The animation only produces numbers; this connection turns each one into a scroll bar
    // position.
    connect(m_scroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { verticalScrollBar()->setValue(value.toInt()); });
    Reactive::watch<std::optional<ProductSidebarEntity>>(
        this, [] { return SettingsController::instance().productSidebar(); },
        [this](const std::optional<ProductSidebarEntity> &) { rebuildRows(); });
    Reactive::watch<std::optional<QString>>(
        this, [] { return ProductsController::instance().selectedSideBarValue(); },
        [this](const std::optional<QString> &) { applySelection(); });
}

QString ProductSideBarWidget::captionFor(const ProductSidebarTileDataEntity &node)
{
    // The length of the whole priority text decides: "3" gets a caption, while "10" and "2.1" get
    // none.
    if (node.priority.size() != 1)
        return {};
    return styles().shortcuts().generateShortcut(node.priority, true);
}

void ProductSideBarWidget::rebuildRows()
{
    // Both tables are emptied before the new rows are made, so no lookup can return a row or node
    // of the former tree.
    m_rows.clear();
    m_nodes.clear();
    if (m_content)
        m_content->deleteLater();
    m_content = new QWidget;
    m_column = new QVBoxLayout(m_content);
    const int inset = ProductsStyle::defaults().sideBarInset;
    m_column->setContentsMargins(inset, inset, inset, inset);
    m_column->setSpacing(ProductsStyle::defaults().sideBarRowGap);
    // Without a tree the column holds just the stretch and the sidebar is blank.
    const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
    if (tree) {
        for (const ProductSidebarTileDataEntity &node : tree->children)
            m_column->addWidget(makeRow(node, m_content));
    }
    m_column->addStretch(1);
    // The scroll area takes ownership of the new content and deletes the widget it held before,
    // and the old rows with it.
    setWidget(m_content);
    // New rows carry no mark yet, so the current selection is applied to them again.
    applySelection();
}

QWidget *ProductSideBarWidget::makeRow(const ProductSidebarTileDataEntity &node, QWidget *parent)
{
    // Values are expected to be unique within the tree: inserting a second node with the same
    // value replaces the entry, and the earlier row can then no longer be found, marked or
    // scrolled to.
    m_nodes.insert(node.value, node);
    // The node is captured by value because the tree it comes from is a local copy in
    // rebuildRows() that is gone before a row is clicked.
    auto open = [node] { ProductsRoutes::openCatalogNodeUnlessSelected(node); };
    QWidget *row = nullptr;
    if (node.children.isEmpty()) {
        auto *tile = new SideBarTile(node.title, false, open, parent);
        tile->setTrailingText(captionFor(node));
        row = tile;
    } else {
        auto *tile = new ExpandableSideBarTile(node.title, open, parent);
        tile->setTrailing(captionFor(node));
        // Recursion handles trees of any depth; each child row is created with its parent tile as
        // parent and enters the same flat tables.
        for (const ProductSidebarTileDataEntity &child : node.children)
            tile->addChild(makeRow(child, tile));
        row = tile;
    }
    m_rows.insert(node.value, row);
    return row;
}

void ProductSideBarWidget::applySelection()
{
    const std::optional<QString> selected = ProductsController::instance().selectedSideBarValue();
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        // With nothing selected this is false for every row, so old marks are cleared as well.
        const bool isSelected = selected && *selected == it.key();
        if (auto *tile = qobject_cast<SideBarTile *>(it.value().data())) {
            tile->setSelected(isSelected);
        } else if (auto *expandable = qobject_cast<ExpandableSideBarTile *>(it.value().data())) {
            // A parent whose keywords hold the selected value is told that the selection lies
            // below it. With "b" selected, a parent "a" with "b" among its keywords gets (false,
            // true).
            const bool below = selected && m_nodes.value(it.key()).keywords.contains(*selected);
            expandable->setSelection(isSelected, below);
        }
    }
    // Several calls before the event loop runs again share one timer: a rebuild and a selection
    // change in the same turn lead to one afterFrame().
    if (!m_framePending) {
        m_framePending = true;
        QTimer::singleShot(0, this, [this] { afterFrame(); });
    }
}

void ProductSideBarWidget::settleNow()
{
    // Resets the pending flag but does not cancel timers already queued; they still fire later and
    // scroll to the same row if the selection has not changed.
    afterFrame();
    if (QWidget *row = rowFor(ProductsController::instance().selectedSideBarValue().value_or(QString()))) {
        Q_UNUSED(row);
        scrollToSelected();
        // Moving the animation to its full duration emits the end value at once, so the bar
        // reaches its target without waiting 250 ms.
        m_scroll->setCurrentTime(m_scroll->duration());
    }
}

void ProductSideBarWidget::afterFrame()
{
    m_framePending = false;
    ProductsController &catalog = ProductsController::instance();
    const std::optional<QString> selected = catalog.selectedSideBarValue();
    // A selection without a row, as when the tree has not arrived yet, keeps the restore pending;
    // the next rebuild comes through here again.
    if (!selected || !rowFor(*selected)) {
        // Nothing recorded to go back to: a later selection is the user's own.
        if (!selected)
            m_restore = false;
        return;
    }
    QTimer::singleShot(scrollDelayMs, this, [this] { scrollToSelected(); });
    if (!m_restore)
        return;
    // Cleared ahead of the checks below, so the restore is tried once even when the route, the
    // tile or the navigator is missing.
    m_restore = false;
    const std::optional<QString> route = catalog.selectedSideBarRoute();
    const std::optional<ProductSidebarTileDataEntity> tile = catalog.selectedSideBarTile();
    VDNavigator *navigator = ProductsRoutes::productsNavigator().navigator();
    if (!route || !tile || !navigator)
        return;
    // Alt with a digit may have opened the recorded page already.
    const QWidget *top = navigator->currentPage();
    // The route name alone is not enough, because all series nodes share one route and all card
    // nodes another; the page's node value tells them apart.
    if (navigator->routeNames().constLast() == *route && top && top->property("catalogNodeValue") == tile->value)
        return;
    navigator->pushNamedAndRemoveAboveFirst(*route, QVariant::fromValue(*tile));
}

void ProductSideBarWidget::scrollToSelected()
{
    const std::optional<QString> selected = ProductsController::instance().selectedSideBarValue();
    QWidget *row = selected ? rowFor(*selected) : nullptr;
    // Visibility is asked relative to the content, so a row inside a collapsed parent is skipped,
    // while a sidebar that is itself not on screen does not matter.
    if (!row || !m_content || !row->isVisibleTo(m_content))
        return;
    const int y = row->mapTo(m_content, QPoint(0, 0)).y();
    // Puts the row a fifth of the viewport below its top edge. With a height of 600, a row at 500
    // gives 500 - 120 = 380, and a row at 50 gives -70, which is raised to 0.
    const int target = std::clamp(y - int(0.2 * viewport()->height()), 0, verticalScrollBar()->maximum());
    // A scroll still under way is stopped first and the new one starts from the bar's present
    // position, so the view does not jump.
    m_scroll->stop();
    m_scroll->setStartValue(verticalScrollBar()->value());
    m_scroll->setEndValue(target);
    m_scroll->start();
}
