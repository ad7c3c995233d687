/*
 * Turns the partner's products into a flat row list and shows it in two views over one model and
 * one delegate, the second keeping the first two columns in place. The rows are fixed once the
 * model is built; hover, selection and search text sit in one paint state that the delegate points
 * to, so a change there needs only a repaint. The event filter takes mouse events from both
 * viewports, converts positions to main-view coordinates and hands them to the hover, click and
 * tooltip handlers. A click then selects, pins, copies, navigates or opens the row menu.
 */
#include "my_price_list_products_list_view_pp_widget.h"

#include "presentations/my_price_list/my_price_list_style.h"

#include "l10n/caption_word_order.h"
#include "widgets/base/plain_label.h"
#include "l10n/text_accessors.h"
#include "my_price_list_page.h"

#include "constants/app_enumerations.h"
#include "constants/app_scroll_behavior.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/my_price_list_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "functions/format_text.h"
#include "functions/stock_figures.h"
#include "functions/text_conversions.h"
#include "presentations/navigation/vd_navigator.h"
#include "widgets/base/table/vd_frozen_columns.h"
#include "widgets/custom/products_data/products_list_view_pp_widget.h"
#include "widgets/shared/product_actions.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QTimer>
#include <QToolTip>

namespace {

// The header row: each label centred in the header style on a light tint, lines on both sides.
class MyPriceListHeaderView final : public QHeaderView {
public:
    // Each view gets a header of its own with the delegate's row height, so the two header rows
    // line up. Fixed mode stops the user from resizing a section; setColumnWidth still works.
    MyPriceListHeaderView(AppTextStyle style, QWidget *parent) : QHeaderView(Qt::Horizontal, parent), m_style(style)
    {
        setSectionResizeMode(QHeaderView::Fixed);
        setFixedHeight(MyPriceListTableDelegate::rowHeight);
        setHighlightSections(false);
        setSectionsClickable(false);
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        const AppColors &colors = styles().colors();
        painter->save();
        // The background goes first because the tint is only 4 percent opaque and would let the
        // main view's header show through the frozen one.
        painter->fillRect(rect, colors.backgroundColor);
        painter->fillRect(rect, AppColors::withOpacity(colors.textColor, 0.04));
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(colors.mutedTextColor, 0.25));
        const QRectF r(rect);
        painter->drawLine(r.topLeft(), r.topRight() + QPointF(1, 0));
        painter->drawLine(r.bottomLeft() + QPointF(0, 1), r.bottomRight() + QPointF(1, 1));
        painter->drawLine(r.topRight() + QPointF(1, 0), r.bottomRight() + QPointF(1, 1));
        painter->setFont(m_style.font());
        painter->setPen(m_style.color);
        painter->drawText(rect, Qt::AlignCenter, model()->headerData(logicalIndex, Qt::Horizontal).toString());
        painter->restore();
    }

private:
    AppTextStyle m_style;
};

// The main view (scrollbars always shown) or the frozen one over it (no scrollbars of its own).
void setUpMyPriceListView(QTableView *view, QAbstractItemModel *model, QAbstractItemDelegate *delegate,
                          const AppTextStyle &headerStyle, bool main)
{
    view->setHorizontalHeader(new MyPriceListHeaderView(headerStyle, view));
    setUpPriceTableView(view, MyPriceListTableDelegate::rowHeight);
    // Without tracking, Qt sends mouse moves only while a button is held, and hovering would not
    // reach pointerMovedTo.
    view->viewport()->setMouseTracking(true);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    const Qt::ScrollBarPolicy bars = main ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    view->setHorizontalScrollBarPolicy(bars);
    view->setVerticalScrollBarPolicy(bars);
    AppScrollBehavior::apply(view);
    if (main) {
        const MyPriceListStyle &style = MyPriceListStyle::defaults();
        AppScrollBehavior::showAlways(view->horizontalScrollBar(), style.horizontalBar, style.barRadius);
        AppScrollBehavior::showAlways(view->verticalScrollBar(), style.verticalBar, style.barRadius);
    }
    // The page's background under both views, the frozen one's too.
    view->setStyleSheet(
        QStringLiteral("QTableView { background: %1; }").arg(AppColors::toCss(styles().colors().backgroundColor)));
    view->setModel(model);
    view->setItemDelegate(delegate);
}

} // namespace

// Lays out the rows once, so no insert or reset signals are needed later. With 2 pinned and 3
// other products there are 7 rows: the pinned label at 0, the pins at 1 and 2, the products label
// at 3 and the products at 4 to 6. With pins alone the second label is left out.
MyPriceListTableModel::MyPriceListTableModel(QList<PartnerProductLocalModel> products,
                                             QList<PartnerProductLocalModel> pinned, bool showStock, bool showPrice,
                                             QObject *parent)
    : QAbstractTableModel(parent)
{
    // Actions and part code have to stay first: the frozen view holds the first 2 columns, and
    // repaintHoverCells addresses them as 0 and 1. Without the stock right the price moves up to
    // section 4, so a section number must go through m_columns and not be cast to the enum.
    m_columns = {Column::actions, Column::partcode, Column::description, Column::series};
    if (showStock)
        m_columns.append(Column::stock);
    if (showPrice)
        m_columns.append(Column::price);
    if (!pinned.isEmpty()) {
        m_rows.append({Row::Kind::pinnedLabel, 0, {}});
        for (int i = 0; i < pinned.size(); ++i)
            m_rows.append({Row::Kind::pinned, i, pinned.at(i)});
        if (!products.isEmpty())
            m_rows.append({Row::Kind::productsLabel, 0, {}});
    }
    for (int i = 0; i < products.size(); ++i)
        m_rows.append({Row::Kind::product, i, products.at(i)});
}

int MyPriceListTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MyPriceListTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// The product's own symbol wins; if it is missing or empty, the currency picks one. With aed, or
// with neither symbol nor currency, the amount stands alone. A usd price without a symbol gets "$"
// in front.
QString MyPriceListTableModel::priceText(const PartnerProductLocalModel &product)
{
    const std::optional<double> value = StockFigures::getPrice(product.price);
    if (!value)
        return QStringLiteral("–");
    QString symbol;
    if (product.symbol && !product.symbol->isEmpty()) {
        symbol = *product.symbol;
    } else if (product.currency) {
        switch (TextConversions::getCurrencyEnum(product.currency)) {
        case VDCurrencyEnum::usd: symbol = QStringLiteral("$"); break;
        case VDCurrencyEnum::rmb: symbol = QStringLiteral("¥"); break;
        case VDCurrencyEnum::inr: symbol = QStringLiteral("₹"); break;
        case VDCurrencyEnum::aed: break;
        }
    }
    return symbol + formatAmount(*value);
}

QString MyPriceListTableModel::stockText(const PartnerProductLocalModel &product)
{
    // A missing stock counts as 0, and llround rounds halves away from zero, so 2.5 shows as 3.
    const double value = StockFigures::getStock(product.stock).value_or(0);
    return formatText(QString::number(std::llround(value)), {.isQuantity = true});
}

// Gives the text without the direction mark that data() adds. Numbers restart in each section:
// with 2 pinned products, the first one under the products label is number 1 again, not 3.
QString MyPriceListTableModel::cellText(int row, Column column) const
{
    if (row < 0 || row >= m_rows.size())
        return QString();
    const Row &r = m_rows.at(row);
    if (r.kind == Row::Kind::pinnedLabel || r.kind == Row::Kind::productsLabel) {
        // The icon is the actions cell's; the label stands in the part-code cell.
        if (column != Column::partcode)
            return QString();
        return r.kind == Row::Kind::pinnedLabel ? Tr::constantPinned() : Tr::sidebarTileProducts();
    }
    const PartnerProductLocalModel &p = r.product;
    switch (column) {
    case Column::actions: return CaptionWordOrder::rowNumber(r.index + 1);
    case Column::partcode: return p.partcode;
    // Only a missing description becomes a dash, while an empty one stays empty; the series shows
    // the dash in both cases.
    case Column::description: return p.onelineDescription.value_or(QStringLiteral("–"));
    case Column::series: return p.series && !p.series->isEmpty() ? *p.series : QStringLiteral("–");
    case Column::stock: return stockText(p);
    case Column::price: return priceText(p);
    }
    return QString();
}

QVariant MyPriceListTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Column column = m_columns.at(index.column());
    const Row &r = m_rows.at(index.row());
    const bool label = r.kind == Row::Kind::pinnedLabel || r.kind == Row::Kind::productsLabel;
    if (role == Qt::DisplayRole) {
        QString text = cellText(index.row(), column);
        // A left-to-right mark before a text that does not start in a right-to-left script: in
        // a right-to-left table "24-port switch" keeps its order instead of "port switch-24".
        if (!text.isEmpty() && !text.isRightToLeft())
            text.prepend(QChar(0x200E));
        return text;
    }
    if (role == Qt::TextAlignmentRole) {
        // Label rows stay leading in every column, so their text starts at the cell's edge as a
        // heading does.
        const bool centred =
            column == Column::series || column == Column::stock || column == Column::price || column == Column::actions;
        return QVariant::fromValue(Qt::AlignVCenter | (centred && !label ? Qt::AlignHCenter : Qt::AlignLeading));
    }
    return {};
}

QVariant MyPriceListTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    // The header style's colour, not the theme's accent button text (a palette set on the header
    // would not survive the window's style sheet).
    if (role == Qt::ForegroundRole && m_headerColor.isValid())
        return m_headerColor;
    if (role != Qt::DisplayRole)
        return {};
    switch (m_columns.at(section)) {
    case Column::actions: return QStringLiteral("#");
    case Column::partcode: return Tr::constantProductCode();
    case Column::description: return Tr::constantDescription();
    case Column::series: return Tr::constantSeries();
    case Column::stock: return Tr::constantStock();
    case Column::price: return Tr::constantPrice();
    }
    return {};
}

bool MyPriceListTableModel::isLabel(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return false;
    const Row::Kind kind = m_rows.at(row).kind;
    return kind == Row::Kind::pinnedLabel || kind == Row::Kind::productsLabel;
}

// The pointer reaches into m_rows, which does not change after construction, so it stays good as
// long as the model lives. Null stands for a label row or a row out of range, including the -1 of
// an invalid index.
const PartnerProductLocalModel *MyPriceListTableModel::productAt(int row) const
{
    return row < 0 || row >= m_rows.size() || isLabel(row) ? nullptr : &m_rows.at(row).product;
}

// Labels and rows out of range give -1, which no product has. With 2 pins, the pins at rows 1 and
// 2 give 1 and 2, and the first other product, at row 4, gives 5, so the sections cannot share a
// value. Without pins, row 0 gives 1.
int MyPriceListTableModel::hoverValue(int row) const
{
    if (!productAt(row))
        return -1;
    // The pinned rows are indexed from 0 after the "Pinned" row; the other products by their
    // place in the table, which after m pinned rows counts the two label rows too (m + 2 ...).
    return m_rows.at(row).kind == Row::Kind::pinned ? row : row + 1;
}

// With all six columns the table is 1770 wide (60 + 290 + 940 + 3 times 160), of which the first
// 350 are the frozen part.
int MyPriceListTableModel::columnWidth(Column column)
{
    switch (column) {
    case Column::actions: return 60;
    case Column::partcode: return 290;
    case Column::description: return 940;
    default: return 160;
    }
}

MyPriceListProductsListViewPPWidget::MyPriceListProductsListViewPPWidget(Params params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params))
{
    build();
}

MyPriceListProductsListViewPPWidget::~MyPriceListProductsListViewPPWidget()
{
    // makeMenu passes the window and not this table, so the menu is disposed of here explicitly.
    // The QPointer is null if the menu has gone already, and deleteLater lets a menu that is still
    // handling an event finish first.
    if (m_menu)
        m_menu->deleteLater();
}

void MyPriceListProductsListViewPPWidget::build()
{
    // The rights are read once; a later change of them shows only in a newly built table.
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    m_model = new MyPriceListTableModel(m_params.products, m_params.pinnedProducts, access.myStockView,
                                        access.myPriceView, this);
    m_model->setHeaderColor(m_params.headerTextStyle.color);
    m_state.valueStyle = m_params.valueTextStyle;
    m_state.editMode = m_params.editMode;
    m_state.searchText = m_params.searchText;
    m_delegate = new MyPriceListTableDelegate(m_model, &m_state, this);
    refreshSelection();

    new QHBoxLayout(this);
    applyPriceTableEndRoom(this);
    m_view = new QTableView(this);
    setUpMyPriceListView(m_view, m_model, m_delegate, m_params.headerTextStyle, true);
    this->layout()->addWidget(m_view);
    // The number and part-code columns, kept in place over the main view's.
    m_frozen = new QTableView(m_view);
    setUpMyPriceListView(m_frozen, m_model, m_delegate, m_params.headerTextStyle, false);
    m_frozenColumns = new VDFrozenColumns(m_view, m_frozen, 2, this);
    applyColumns();
    // An item view gets its mouse and tooltip events on the viewport, so the filter goes there. A
    // right click in the frozen view is mapped through global coordinates, since showRowMenu
    // expects a main-view position.
    for (QTableView *view : {m_view, m_frozen}) {
        view->viewport()->installEventFilter(this);
        connect(view, &QTableView::customContextMenuRequested, this, [this, view](const QPoint &at) {
            showRowMenu(view == m_frozen ? m_view->viewport()->mapFromGlobal(m_frozen->viewport()->mapToGlobal(at))
                                         : at);
        });
    }
    (new CoalescedChangeWatch(this, [this] {
        refreshSelection();
        repaintCells();
    }))->watch(MyPriceListController::instance().bindableSelectedProducts());
}

// Both views need the same widths and row heights, or the frozen rows would drift from the main
// ones after each label row. This must run after setModel, as the headers have no sections to size
// before that.
void MyPriceListProductsListViewPPWidget::applyColumns()
{
    const int columns = int(m_model->columns().size());
    for (QTableView *view : {m_view, m_frozen}) {
        for (int c = 0; c < columns; ++c)
            view->setColumnWidth(c, MyPriceListTableModel::columnWidth(m_model->columns().at(c)));
        for (int r = 0; r < m_model->rows().size(); ++r)
            if (m_model->isLabel(r))
                view->setRowHeight(r, MyPriceListTableDelegate::labelRowHeight);
    }
    m_frozenColumns->applyColumns();
}

void MyPriceListProductsListViewPPWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // m_view is null until build() has made the view, and a direction change before that has
    // nothing to adjust.
    if (event->type() == QEvent::LayoutDirectionChange && m_view)
        applyPriceTableEndRoom(this);
}

// Selection goes by model id, so a product that stands both among the pins and in the main section
// counts as selected in both places.
void MyPriceListProductsListViewPPWidget::refreshSelection()
{
    m_state.selected.clear();
    for (const PartnerProductLocalModel &p : MyPriceListController::instance().selectedProducts())
        m_state.selected.insert(p.modelId);
}

void MyPriceListProductsListViewPPWidget::repaintCells()
{
    m_view->viewport()->update();
    m_frozen->viewport()->update();
}

// Scans the rows for those that hold the old or the new value. Going from 1 to 2 repaints two
// cells in each of two rows, in both views; an empty value matches no row.
void MyPriceListProductsListViewPPWidget::repaintHoverCells(std::optional<int> oldValue, std::optional<int> newValue)
{
    if (oldValue == newValue)
        return;
    for (int row = 0; row < m_model->rows().size(); ++row) {
        const int value = m_model->hoverValue(row);
        if (value != oldValue && value != newValue)
            continue;
        for (QTableView *view : {m_view, m_frozen})
            for (int column : {0, 1})
                view->viewport()->update(view->visualRect(m_model->index(row, column)));
    }
}

QRect MyPriceListProductsListViewPPWidget::cellRect(int row, MyPriceListTableModel::Column column) const
{
    // indexOf gives -1 when the stock or price column is not shown; the empty rectangle returned
    // then contains no point.
    const int section = int(m_model->columns().indexOf(column));
    return section < 0 ? QRect() : m_view->visualRect(m_model->index(row, section));
}

QRect MyPriceListProductsListViewPPWidget::hoverButtonRect(int row, MyPriceListTableDelegate::HoverButton button) const
{
    return m_delegate->hoverButtonRect(cellRect(row, MyPriceListTableModel::Column::partcode), row, button,
                                       m_view->layoutDirection());
}

// moveTo updates m_state and reports what changed, which keeps the repaint small: two cells per
// row for a new hovered row, the whole viewports only if the marks moved. Label rows have no hover
// value.
void MyPriceListProductsListViewPPWidget::pointerMovedTo(const QPoint &pos)
{
    using C = MyPriceListTableModel::Column;
    const VDTablePointer::Move move = m_pointer.moveTo(
        m_view, pos, m_state, MyPriceListTableDelegate::rowHeight,
        [this](int row) { return m_model->isLabel(row) ? std::nullopt : std::optional<int>(m_model->hoverValue(row)); },
        [this](int section) {
            const C column = m_model->columns().at(section);
            return column != C::actions && column != C::partcode;
        });
    // Empty space, such as below the last row, counts as having left the table.
    if (!move.index.isValid()) {
        pointerLeft();
        return;
    }
    if (move.enteredRow)
        repaintHoverCells(move.hoverBefore, m_state.hoveringIndex);
    // Product rows take the click cursor (the arrow in edit mode); label rows defer it.
    for (QTableView *view : {m_view, m_frozen}) {
        if (m_model->productAt(move.index.row()))
            view->viewport()->setCursor(m_params.editMode ? Qt::ArrowCursor : Qt::PointingHandCursor);
        else
            view->viewport()->unsetCursor();
    }
    if (move.marksMoved)
        repaintCells();
}

void MyPriceListProductsListViewPPWidget::pointerLeft()
{
    m_pointer.leaveRows();
    // The old value is kept before the reset, because repaintHoverCells needs it to find the row
    // that was hovered.
    const std::optional<int> before = m_state.hoveringIndex;
    m_state.hoveringIndex.reset();
    repaintHoverCells(before, std::nullopt);
}

// Tests the small targets before the row as a whole: pin and copy, then the actions button. A
// button counts only while the delegate shows it, so a click where a hidden one would be activates
// the row. Label rows ignore clicks.
void MyPriceListProductsListViewPPWidget::clickAt(const QPoint &pos)
{
    const QModelIndex index = m_view->indexAt(pos);
    if (!index.isValid() || !m_model->productAt(index.row()))
        return;
    const int row = index.row();
    const MyPriceListTableModel::Column column = m_model->columns().at(index.column());
    if (column == MyPriceListTableModel::Column::partcode && m_delegate->showsHoverButtons(row)) {
        using B = MyPriceListTableDelegate::HoverButton;
        if (hoverButtonRect(row, B::pin).contains(pos)) {
            togglePin(row);
            return;
        }
        if (hoverButtonRect(row, B::copy).contains(pos)) {
            copyRow(row);
            return;
        }
    }
    if (column == MyPriceListTableModel::Column::actions && m_delegate->showsActionsButton(row)
        && MyPriceListTableDelegate::actionsButtonRect(m_view->visualRect(index)).contains(pos)) {
        openMenuAtButton(row);
        return;
    }
    activateRow(row);
}

void MyPriceListProductsListViewPPWidget::activateRow(int row)
{
    const PartnerProductLocalModel *found = m_model->productAt(row);
    if (!found)
        return;
    const PartnerProductLocalModel product = *found;
    if (m_params.editMode) {
        MyPriceListController &controller = MyPriceListController::instance();
        QList<PartnerProductLocalModel> selected = controller.selectedProducts();
        // Toggles by model id: with A and B selected, a click on B leaves A, while a click on C
        // removes nothing, so C is appended. The list is a copy and takes effect only through
        // setSelectedProducts.
        const qsizetype removed = selected.removeIf([&](const auto &p) { return p.modelId == product.modelId; });
        if (removed == 0)
            selected.append(product);
        controller.setSelectedProducts(selected);
        // Refreshed at once, so the tick does not wait for the change watch set up in build().
        refreshSelection();
        repaintCells();
        return;
    }
    if (VDNavigator *navigator = MyPriceListPage::navigatorKey().navigator())
        navigator->pushNamed(QString::fromLatin1(MyPriceListPage::highlightRoute), QVariant::fromValue(product));
}

void MyPriceListProductsListViewPPWidget::togglePin(int row)
{
    const PartnerProductLocalModel *product = m_model->productAt(row);
    if (!product || !m_params.onPinnedProductsChanged)
        return;
    // Edits a copy and leaves this table's own pins as they were; the row changes section only
    // when a table is built with the new list. The timer's function holds the callback and the
    // list by value, so it does not need members that a rebuild may destroy. If the table goes
    // before the timer fires, the call is dropped.
    QList<PartnerProductLocalModel> pins = m_params.pinnedProducts;
    if (m_model->rows().at(row).kind == MyPriceListTableModel::Row::Kind::pinned)
        pins.removeIf([&](const auto &p) { return p.modelId == product->modelId; });
    else
        pins.append(*product);
    // After the current task: the page rebuilds the table when it stores the pins.
    QTimer::singleShot(0, this, [changed = m_params.onPinnedProductsChanged, pins] { changed(pins); });
}

void MyPriceListProductsListViewPPWidget::copyRow(int row)
{
    const PartnerProductLocalModel *p = m_model->productAt(row);
    if (!p)
        return;
    // The description comes from the product and not from the cell, so a missing one is passed as
    // empty text and not as the dash.
    launchDetached(onProductCopyIconPress(p->partcode, p->onelineDescription.value_or(QString())),
                   QStringLiteral("my price list"), QStringLiteral("copy"));
}

// The row must be a product row, because the result of productAt is used unchecked: showRowMenu
// tests it itself, and clickAt does so before calling openMenuAtButton.
MyPriceListRowMenu *MyPriceListProductsListViewPPWidget::makeMenu(int row)
{
    return RowActionsMenu::replaceProductMenu(m_menu, *m_model->productAt(row), m_params, window());
}

void MyPriceListProductsListViewPPWidget::showRowMenu(const QPoint &at)
{
    // Below the last row the index is invalid and its row is -1, for which productAt returns null,
    // so no menu opens there or on a label.
    const int row = m_view->indexAt(at).row();
    if (!m_model->productAt(row))
        return;
    MyPriceListRowMenu *menu = makeMenu(row);
    menu->placeAtPointer(m_view->viewport(), m_view->viewport()->mapTo(window(), at));
    menu->open();
}

// Records the row as the menu's and as the hovered one until the menu closes, so that the button
// it hangs from can stay visible.
void MyPriceListProductsListViewPPWidget::openMenuAtButton(int row)
{
    MyPriceListRowMenu *menu = makeMenu(row);
    m_state.menuRow = row;
    const std::optional<int> before = m_state.hoveringIndex;
    m_state.hoveringIndex = m_model->hoverValue(row);
    repaintHoverCells(before, m_state.hoveringIndex);
    // The rectangle comes from the frozen view, where the actions column stays in place; the main
    // view's own column 0 may have scrolled out of sight.
    menu->placeAtButton(m_frozen->viewport(),
                        MyPriceListTableDelegate::actionsButtonRect(m_frozen->visualRect(m_model->index(row, 0))));
    // Connected before open(), so that no close is missed. The hover value is read at closing
    // time, as the pointer may have changed it since.
    connect(menu, &RowActionsMenu::closed, this, [this] {
        const std::optional<int> shown = m_state.hoveringIndex;
        m_state.menuRow.reset();
        m_state.hoveringIndex.reset();
        repaintHoverCells(shown, std::nullopt);
    });
    menu->open();
}

QString MyPriceListProductsListViewPPWidget::toolTipAt(const QPoint &pos) const
{
    const QModelIndex index = m_view->indexAt(pos);
    if (!index.isValid() || m_model->columns().at(index.column()) != MyPriceListTableModel::Column::partcode
        || !m_delegate->showsHoverButtons(index.row()))
        return QString();
    using B = MyPriceListTableDelegate::HoverButton;
    if (hoverButtonRect(index.row(), B::pin).contains(pos))
        return m_model->rows().at(index.row()).kind == MyPriceListTableModel::Row::Kind::pinned ? Tr::constantUnpin()
                                                                                                : Tr::constantPin();
    if (hoverButtonRect(index.row(), B::copy).contains(pos))
        return Tr::buttonCopy();
    return QString();
}

bool MyPriceListProductsListViewPPWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_frozenColumns || !m_frozenColumns->isViewport(watched))
        return QWidget::eventFilter(watched, event);
    auto *viewport = static_cast<QWidget *>(watched);
    // Without this conversion a click in the frozen view would hit whichever main column has
    // scrolled beneath it.
    const auto mainPos = [&](const QPoint &pos) { return m_frozenColumns->toMain(watched, pos); };
    switch (event->type()) {
    case QEvent::MouseMove: pointerMovedTo(mainPos(static_cast<QMouseEvent *>(event)->position().toPoint())); break;
    case QEvent::Leave: pointerLeft(); break;
    case QEvent::MouseButtonRelease:
        // Returning true keeps the view from handling the left button's release as well. Other
        // buttons pass through, since a right click comes in by the context menu signal.
        if (auto *mouse = static_cast<QMouseEvent *>(event); mouse->button() == Qt::LeftButton) {
            clickAt(mainPos(mouse->position().toPoint()));
            return true;
        }
        break;
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        // The event counts as handled even without text, so the view does not look for a tooltip
        // of its own; hiding removes one left over from a button the pointer has moved off.
        const QString text = toolTipAt(mainPos(help->pos()));
        if (text.isEmpty())
            QToolTip::hideText();
        else
            PlainLabel::showToolTip(help->globalPos(), text, viewport);
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
