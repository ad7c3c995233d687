/*
 * Shows the working quote's lines as a price, stock or carton table under a title row, with a
 * message in place of the table while the quote is empty. Data runs one way: the controllers are
 * copied into a single state, the model takes it, and the view draws it. Edits, row moves and
 * header sorts go to the quote controller instead, and come back when the watched values change.
 * Such changes are gathered into one rebuild per turn of the event loop. Mouse work on the rows
 * (hover, drag handle, line menu, quantity button) goes through an event filter on the table's
 * viewport.
 */
#include "quote_products_table_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_fonts.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/products_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "functions/quote_tool/quote_line_menu_actions.h"
#include "functions/text_conversions.h"
#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"
#include "widgets/products/edit_vtx_products_widgets/edit_vtx_products_dialog.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/shared/product_weight_type_selector_widget.h"
#include "presentations/quotes/build_product_history_tooltip.h"
#include "presentations/quotes/product_history_tooltip_hover.h"
#include "presentations/quotes/qt_product_action_drop_down_widget.h"
#include "presentations/quotes/qt_products_table_toggle_widget.h"
#include "presentations/quotes/quote_products_cell_delegate.h"
#include "presentations/quotes/quote_products_header_view.h"
#include "presentations/quotes/quote_products_table_model.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "presentations/quotes/quote_tool_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>
#include <QVBoxLayout>

namespace {

// Takes a snapshot of everything the table needs, so the model works on values that belong
// together and does not ask the controllers itself. The view is the one the user chose; rebuildNow
// still has to check it against the access rights.
QuoteProductsTableState currentTableState()
{
    QuoteToolController &quote = QuoteToolController::instance();
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    SettingsController &settings = SettingsController::instance();
    QuoteProductsTableState state;
    state.view = manager.productsDataTable();
    state.lines = quote.products();
    state.catalog = ProductsController::instance().products();
    state.openOrders = ProductsController::instance().openOrders();
    state.access = AuthController::instance().accessLevel();
    // Filled by position, so the four values must stay in the order in which QuoteBulkPricing
    // declares its fields.
    state.pricing = {quote.currency().code, quote.exwork().code, quote.priceFormat(), quote.priceAccess()};
    state.showLocalCurrency = quote.showLocalCurrency();
    state.showStockQuantity = manager.showStockQuantity();
    const ProductWeightEntity unit = settings.productWeightType();
    // With an empty unit label both defaults of the state stay, "Kg" and 1.0. Label and factor are
    // replaced together, because a label with another unit's factor would show wrong weights.
    if (!unit.label.isEmpty()) {
        state.weightLabel = unit.label;
        state.weightFactor = unit.factor;
    }
    const std::optional<CustomerRemoteModel> customer = quote.customer();
    if (!customer) {
        state.localStatus = QuoteLocalCurrencyStatus::noCustomer;
    } else if (!customer->country || customer->country->trimmed().isEmpty()) {
        // A country of blanks only counts as none. The order of these tests matters: the customer
        // is checked before its country, and the future is checked for presence before it is asked
        // whether it finished or failed.
        state.localStatus = QuoteLocalCurrencyStatus::noCountry;
    } else if (!manager.localCurrencyFuture()) {
        // No request exists, so there is nothing to wait for: the status is ready but the caption
        // stays empty and the rate 1.0. Ready alone therefore does not mean that rates arrived;
        // onHeaderClicked tests the caption too.
        state.localStatus = QuoteLocalCurrencyStatus::ready;
    } else if (!manager.localCurrencyFuture()->isFinished()) {
        state.localStatus = QuoteLocalCurrencyStatus::pending;
    } else if (manager.localCurrencyFuture()->hasFailed()) {
        state.localStatus = QuoteLocalCurrencyStatus::failed;
    } else {
        state.localStatus = QuoteLocalCurrencyStatus::ready;
        const std::optional<QuoteToolCurrencyRemoteModel> rates = manager.localCurrencyFuture()->valueIfReady();
        if (rates) {
            state.localCurrencyCaption = rates->localCurrencyColumn;
            // The rate is looked up under the quote's currency. A currency the rates do not list
            // gives 1.0, so local amounts then equal the quote's own.
            state.localRate = rates->currencies.value(TextConversions::getCurrencyEnum(quote.currency().code), 1.0);
        }
    }
    return state;
}

} // namespace

// The order of the steps counts: the title row's buttons, the model and the delegate must exist
// before buildTable, connectEdits and rebuildNow use them. The closing rebuildNow fills the table
// at once, without waiting for a first change.
QuoteProductsTableWidget::QuoteProductsTableWidget(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, QuoteToolStyle::defaults().tableTop, 0, 0);
    column->setSpacing(QuoteToolStyle::defaults().tableGap);
    buildTitleRow();
    column->addWidget(m_titleRow);

    m_stack = new QStackedWidget(this);
    m_model = new QuoteProductsTableModel(this);
    m_delegate = new QuoteProductsCellDelegate(this);
    buildTable();
    m_stack->addWidget(m_table);

    m_empty = PlainLabel::make(m_stack);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setTextFormat(Qt::RichText);
    m_stack->addWidget(m_empty);
    column->addWidget(m_stack, 1);

    buildLineMenu();
    connectEdits();
    watchQuote();
    rebuildNow();
}

void QuoteProductsTableWidget::buildTitleRow()
{
    const AppColors &colors = styles().colors();
    m_titleRow = new QWidget(this);
    auto *title = new QHBoxLayout(m_titleRow);
    title->setContentsMargins(QuoteToolStyle::defaults().titleRowPadding);
    title->setSpacing(QuoteToolStyle::defaults().titleRowGap);
    auto *caption = PlainLabel::make(Tr::sidebarTileProducts(), m_titleRow);
    QFont captionFont = caption->font();
    captionFont.setPointSizeF(AppTypeScale::bodyLarge * 0.75);
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, QuoteToolStyle::defaults().productsCaptionLetterSpacing);
    caption->setFont(captionFont);
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.mutedTextColor)));
    title->addWidget(caption, 1);
    m_stockQuantity = new QToolButton(m_titleRow);
    m_stockQuantity->setCheckable(true);
    m_stockQuantity->setAutoRaise(true);
    m_stockQuantity->setIcon(styles().icons().eye.icon(20, colors.mutedTextColor));
    // The signal also fires when rebuildNow sets the button from the manager. That only hands the
    // manager the value it already holds, and setChecked emits nothing when the state is
    // unchanged, so the two do not chase each other.
    connect(m_stockQuantity, &QToolButton::toggled, this,
            [](bool on) { QuoteToolManagerController::instance().setShowStockQuantity(on); });
    title->addWidget(m_stockQuantity);
    // The button gets a plain callable, not a connection with this widget as receiver, so nothing
    // would drop the callback when the widget goes. The guarded pointer turns a late call into a
    // no-op.
    QPointer<QuoteProductsTableWidget> self(this);
    m_editProducts = new ProductActionIconButton(
        styles().icons().edit.glyph(), colors.mutedTextColor, Tr::constantEditProducts(),
        [self] {
            if (self)
                self->editProducts();
        },
        18, m_titleRow);
    m_editProducts->setObjectName(QStringLiteral("quoteEditProducts"));
    title->addWidget(m_editProducts);
    m_weight = new ProductWeightTypeSelectorWidget(m_titleRow);
    title->addWidget(m_weight);
    m_tableToggle = new QTProductsTableToggleWidget(m_titleRow);
    title->addWidget(m_tableToggle);
}

void QuoteProductsTableWidget::buildTable()
{
    const AppColors &colors = styles().colors();
    m_table = new QTableView(m_stack);
    // The custom header goes in first, because it replaces the view's own one and every later
    // horizontalHeader() call has to set up the new header.
    m_table->setHorizontalHeader(new QuoteProductsHeaderView(m_table));
    m_table->setModel(m_model);
    m_table->setItemDelegate(m_delegate);
    m_table->verticalHeader()->hide();
    // A header view made by hand is not clickable by default. Without this, sectionClicked is not
    // emitted and sorting by header stops working.
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_table->horizontalHeader()->setMinimumHeight(QuoteToolStyle::defaults().headerHeight);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // CurrentChanged opens the editor as soon as an editable cell becomes current, so a single
    // click or an arrow key is enough to start typing.
    m_table->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked
                             | QAbstractItemView::EditKeyPressed);
    m_table->setDragEnabled(false);
    m_table->setAcceptDrops(true);
    m_table->setDragDropMode(QAbstractItemView::DragDrop);
    m_table->setDefaultDropAction(Qt::MoveAction);
    m_table->setDropIndicatorShown(true);
    // With overwriting off, a drop lands between rows as an insertion, which is what a change of
    // order needs, and does not replace the cell under the pointer.
    m_table->setDragDropOverwriteMode(false);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->setStyleSheet(
        QStringLiteral("QTableView { gridline-color: %1; background: %2; selection-background-color: %3;"
                       " selection-color: %4; }")
            .arg(AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.5)),
                 AppColors::toCss(colors.backgroundColor), AppColors::toCss(colors.accentTintColor),
                 AppColors::toCss(colors.textColor)));
    m_table->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: %1; color: %2; border: 0; border-right: 1px solid %3;"
                       " border-bottom: 1px solid %3; padding: %4px; }")
            .arg(AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.15)),
                 AppColors::toCss(colors.textColor),
                 AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.5)),
                 QString::number(QuoteToolStyle::defaults().headerPadding)));
}

// Sets up the shared line menu, the viewport's event filter and the product history tooltip. The
// menu has no row of its own: openLineMenu gives it one before each showing.
void QuoteProductsTableWidget::buildLineMenu()
{
    // One line menu for the table, built for the row it opens on.
    m_menuController = new VDDropDownController(this);
    m_lineMenu = new QTProductActionDropDownWidget(nullptr, m_menuController, this);
    // The menu widget is a child outside any layout, so at its default size it would lie over the
    // corner of this widget. At zero size only its drop-down is seen.
    m_lineMenu->setFixedSize(0, 0);
    m_lineMenu->dropdown()->setContext(m_table->viewport());
    connect(m_lineMenu, &QTProductActionDropDownWidget::visibilityChanged, this, [this](bool visible, bool) {
        m_menuOpen = visible;
        const int row = m_lineMenu->position();
        if (visible) {
            // The row is marked as hovered in both cases, but as the menu's row only when its
            // button opened the menu. For row 2 the button gives (2, 2) and a right click (2, -1),
            // so the button does not look pressed after a right click.
            m_model->setIndexCellState(row, m_menuBySecondaryClick ? -1 : row);
        } else {
            m_menuBySecondaryClick = false;
            m_model->setIndexCellState(-1, -1);
        }
    });
    // Without tracking, move events arrive only while a button is held, and neither the hovered
    // row nor the drag handle would follow the pointer.
    m_table->viewport()->setMouseTracking(true);
    m_table->viewport()->installEventFilter(this);
    m_historyHover = new ProductHistoryTooltipHover(
        m_table, [this](const QModelIndex &index) -> std::optional<QuoteSingleProductModel> {
            // A line is returned only for the product code cell of the price table. The row test
            // drops the totals row. An invalid index, with row -1, passes that test but falls at
            // the column: value(-1) gives the default Column, which is the index column.
            const QuoteProductsTableState &state = m_model->state();
            if (state.view != QTProductDataTableEnum::price || index.row() >= state.lines.size()
                || m_model->columns().value(index.column()) != QuoteProductsTableModel::Column::productCode
                || !BuildProductHistoryTooltip::isRich())
                return std::nullopt;
            return state.lines.at(index.row());
        });
}

void QuoteProductsTableWidget::connectEdits()
{
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &QuoteProductsTableWidget::onHeaderClicked);
    // A failed rates request: the local-currency cells are its Retry.
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex &index) {
        const QList<QuoteProductsTableModel::Column> &columns = m_model->columns();
        if (!index.isValid() || index.column() >= columns.size() || QuoteProductsTableModel::isTotalsRow(index)
            || columns.at(index.column()) != QuoteProductsTableModel::Column::localCurrency
            || m_model->state().localStatus != QuoteLocalCurrencyStatus::failed)
            return;
        // The model's state keeps only the status, not the customer, so the country is read from
        // the quote at the moment of the click.
        const std::optional<CustomerRemoteModel> customer = QuoteToolController::instance().customer();
        if (customer && customer->country)
            QuoteToolManagerController::instance().retryLocalCurrency(*customer->country);
    });
    connect(m_model, &QuoteProductsTableModel::lineEdited, this,
            [](int position, const QuoteSingleProductModel &line, QuoteProductsTableModel::Column column) {
                // The edited line is stored in the quote, and the table gets it back through the
                // watched products. Only a changed quantity also flips the manager's editor
                // refresh; price and discount edits leave it alone.
                QuoteToolController::instance().replaceProduct(position, line);
                if (column == QuoteProductsTableModel::Column::quantity)
                    QuoteToolManagerController::instance().flipProductsEditorRefresh();
            });
    connect(m_model, &QuoteProductsTableModel::lineMoved, this, [this](int from, int to) {
        // After the view's drag has finished with the old rows.
        QTimer::singleShot(0, this, [from, to] { QuoteToolController::instance().moveProduct(from, to); });
    });
    connect(m_delegate, &QuoteProductsCellDelegate::moveRequested, this,
            [this](const QModelIndex &from, QuoteProductsCellDelegate::Move move) { openNeighbour(from, int(move)); });
}

// The first function reads values only to have them watched and drops the results; the second
// answers a change in them with a rebuild. When currentTableState starts to use another value that
// can change by itself, that value has to be read here too, or the table keeps showing the old
// one.
void QuoteProductsTableWidget::watchQuote()
{
    Reactive::onChange(
        this,
        [] {
            QuoteToolController &quote = QuoteToolController::instance();
            QuoteToolManagerController &manager = QuoteToolManagerController::instance();
            (void)quote.products();
            (void)quote.currency();
            (void)quote.exwork();
            (void)quote.showLocalCurrency();
            (void)quote.globalPriceFormat();
            (void)quote.levelPriceFormat();
            (void)quote.customer();
            (void)manager.productsDataTable();
            (void)manager.showStockQuantity();
            (void)manager.localCurrencyRetry();
            (void)AuthController::instance().accessLevel();
            (void)ProductsController::instance().products();
            (void)SettingsController::instance().productWeightType();
            (void)AppLocalizations::current();
        },
        [this] { scheduleRebuild(); }, false);
}

QuoteProductsTableWidget::~QuoteProductsTableWidget() = default;

// Gathers changes: the first one queues a rebuild and later ones find the flag set, so a currency,
// customer and line change in the same turn cost one rebuild. The timer has this widget as its
// context and does not fire once the widget is destroyed.
void QuoteProductsTableWidget::scheduleRebuild()
{
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] { rebuildNow(); });
}

void QuoteProductsTableWidget::rebuildNow()
{
    // Cleared before the work starts, so that a change made during the rebuild can queue another
    // one and is not lost.
    m_rebuildPending = false;
    QuoteProductsTableState state = currentTableState();
    // A table the access does not allow is not shown; the first allowed one stands in.
    state.view = QuoteProductsTableModel::shownTable(state.view, state.access);
    const QList<QTProductDataTableEnum> allowed = QuoteProductsTableModel::allowedTables(state.access);
    // These values are worked out before setState, because the state is moved into the model there
    // and must not be read afterwards.
    const bool hasLines = !state.lines.isEmpty();
    const QTProductDataTableEnum view = state.view;
    const bool stockSwitch = state.access.stockQty && view == QTProductDataTableEnum::stock;
    const bool pending = state.localStatus == QuoteLocalCurrencyStatus::pending;
    m_model->setState(std::move(state));
    m_tableToggle->refresh(view, allowed, hasLines);
    m_stockQuantity->setVisible(stockSwitch);
    m_editProducts->setVisible(hasLines && AuthController::instance().accessLevel().productMatrixEdit);
    m_weight->setVisible(hasLines && view == QTProductDataTableEnum::carton);
    m_stockQuantity->setChecked(QuoteToolManagerController::instance().showStockQuantity());
    m_titleRow->setVisible(hasLines);
    if (!hasLines) {
        const AppColors &colors = styles().colors();
        const QString color = AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.75));
        // The text is escaped first and its line breaks replaced after that; the other way round
        // the <br> tags would be escaped and shown as text. All three arguments go in with one arg
        // call, so a percent sign and digit in the translation are not taken for a placeholder.
        m_empty->setText(QStringLiteral("<div style='color:%1; %3 text-align:center;'>%2</div>")
                             .arg(color,
                                  Tr::constantAddProductsToPrepareQuote().toHtmlEscaped().replace(
                                      QLatin1Char('\n'), QStringLiteral("<br>")),
                                  AppTypeScale::fontSizePointsCss(AppTypeScale::panelTitle)));
        m_stack->setCurrentWidget(m_empty);
    } else {
        m_stack->setCurrentWidget(m_table);
    }
    // Two tiers of captions while the stock table shows region groups.
    m_table->horizontalHeader()->setMinimumHeight(view == QTProductDataTableEnum::stock
                                                      ? QuoteToolStyle::defaults().stockHeaderHeight
                                                      : QuoteToolStyle::defaults().headerHeight);
    // Runs after setState, since another view can bring other columns, and the widths must be
    // shared out among the columns the model has now.
    layoutColumns();
    // The end of a running request is not among the values watchQuote reads, so a pending state
    // needs its own wait to bring about the next rebuild.
    if (pending)
        waitForRates();
}

// Waits for the running rates request and then asks for a rebuild, whether it succeeded or failed.
// One wait runs at a time. If the request is replaced meanwhile, the rebuild after the first one
// finds the new one pending and starts a wait for that.
void QuoteProductsTableWidget::waitForRates()
{
    if (m_waitingForRates)
        return;
    const std::optional<QuoteToolManagerController::LocalCurrencyFuture> future =
        QuoteToolManagerController::instance().localCurrencyFuture();
    if (!future)
        return;
    // Set before the launch: a wait that ends at once clears the flag inside the coroutine, and
    // setting it afterwards would leave it on and block every later wait.
    m_waitingForRates = true;
    QPointer<QuoteProductsTableWidget> self(this);
    // The lambda captures nothing and takes the pointer and the future as parameters. Parameters
    // are copied into the coroutine's frame, while captures live in the lambda object, which is
    // gone once this method returns and the coroutine is still suspended.
    auto wait = [](QPointer<QuoteProductsTableWidget> self,
                   QuoteToolManagerController::LocalCurrencyFuture rates) -> QCoro::Task<void> {
        try {
            co_await rates.wait();
        } catch (...) {
            // The failure is the manager's to report; the cells show the retry state.
        }
        // The widget may have been destroyed during the wait, so the pointer is checked again
        // before any member is touched.
        if (!self)
            co_return;
        self->m_waitingForRates = false;
        self->scheduleRebuild();
    };
    launchDetached(wait(self, *future), QStringLiteral("quote_products_table_widget"), QStringLiteral("local rates"));
}

// Shares the viewport's width among the columns by weight; weight 0 marks the index column with
// its fixed width. With 900 pixels left and weights 0, 2 and 1, the other two get 600 and 300. If
// the number of weights does not match the model's columns, the widths stay as they are.
void QuoteProductsTableWidget::layoutColumns()
{
    const QList<int> weights = QuoteProductsTableModel::columnWeights(m_model->state());
    if (weights.size() != m_model->columnCount())
        return;
    int sum = 0;
    for (int w : weights)
        sum += w;
    const int available = std::max(0, m_table->viewport()->width() - QuoteToolStyle::defaults().indexColumnWidth);
    for (int i = 0; i < weights.size(); ++i) {
        // Multiplied before dividing, because in whole numbers 2 / 3 would already be 0. The
        // result is rounded down, so a few pixels can stay free at the end: 1000 pixels at weights
        // 2 and 1 give 666 and 333.
        const int width = weights.at(i) == 0 ? QuoteToolStyle::defaults().indexColumnWidth
                                             : (sum > 0 ? available * weights.at(i) / sum
                                                        : QuoteToolStyle::defaults().fallbackColumnWidth);
        m_table->setColumnWidth(i, width);
    }
}

void QuoteProductsTableWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutColumns();
}

void QuoteProductsTableWidget::editProducts()
{
    ProductsController &products = ProductsController::instance();
    // The dialog is not passed the products, so the selection has to be in the controller before
    // the dialog is made.
    products.setSelectedProductsForEdit(
        QuoteLineMenuActions::productsForEdit(QuoteToolController::instance().products(), products.products()));
    // Taken from the model, not the manager, so the editor opens on the tab of the table actually
    // shown. If stock was chosen but is not allowed and price stands in, the price tab opens.
    const QTProductDataTableEnum view = m_model->state().view;
    const EditProductViewTabEnum tab = view == QTProductDataTableEnum::stock    ? EditProductViewTabEnum::stock
                                       : view == QTProductDataTableEnum::carton ? EditProductViewTabEnum::carton
                                                                                : EditProductViewTabEnum::price;
    launchDetached(EditVTXProductsDialog::show(this, &QTProductActionDropDownWidget::refreshLinesAfterEdit, tab),
                   QStringLiteral("quote_products_table_widget"), QStringLiteral("products editor"));
}

// Marks the line under the pointer; the totals row and the empty area count as no line. With three
// lines, rows 0 to 2 are marked, while 3 (the totals) and -1 both clear the mark. While the menu
// is open nothing changes, so its row keeps its look until the menu closes.
void QuoteProductsTableWidget::setHoveredRow(int row)
{
    if (m_menuOpen)
        return;
    const bool line = row >= 0 && row < int(m_model->state().lines.size());
    m_model->setIndexCellState(line ? row : -1, -1);
}

// Opens the line menu for a row at the given global point, or, without one, below the row's index
// cell. Rows outside the lines, the totals row among them, are ignored.
void QuoteProductsTableWidget::openLineMenu(int row, std::optional<QPoint> at, bool bySecondaryClick)
{
    if (row < 0 || row >= int(m_model->state().lines.size()))
        return;
    // An open menu is closed before the new row and the click flag are set. The handler in
    // buildLineMenu clears the flag on closing, so a flag set earlier could be lost.
    m_menuController->hide();
    m_lineMenu->setPosition(row);
    m_menuBySecondaryClick = bySecondaryClick;
    if (!at) {
        const int indexColumn = int(m_model->columns().indexOf(QuoteProductsTableModel::Column::index));
        const QRect cell = m_table->visualRect(m_model->index(row, std::max(0, indexColumn)));
        at = m_table->viewport()->mapToGlobal(cell.bottomLeft());
    }
    m_menuController->show(nullptr, at);
}

// Sees the viewport's events before the table does. Returning true keeps an event from the table;
// the cases that break leave it to the table's normal handling.
bool QuoteProductsTableWidget::eventFilter(QObject *object, QEvent *event)
{
    if (object == m_table->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            // The hovered row is updated before the handle is tested, because the model reports a
            // drag handle only on the hovered row. In the other order the first move onto a row
            // would still be tested against the old one.
            setHoveredRow(m_table->indexAt(at).row());
            if (overDragHandle(at))
                m_table->viewport()->setCursor((static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)
                                                   ? Qt::ClosedHandCursor
                                                   : Qt::OpenHandCursor);
            else
                m_table->viewport()->unsetCursor();
            break;
        }
        case QEvent::ToolTip: {
            auto *help = static_cast<QHelpEvent *>(event);
            if (overDragHandle(help->pos())) {
                PlainLabel::showToolTip(help->globalPos(), Tr::constantReorder(), m_table->viewport());
                return true;
            }
            const int quantityRow = overShowQuantityButton(help->pos());
            if (quantityRow >= 0) {
                PlainLabel::showToolTip(help->globalPos(),
                                        m_model->rowShowsQuantity(quantityRow) ? Tr::constantHideStockQuantity()
                                                                               : Tr::constantShowStockQuantity(),
                                        m_table->viewport());
                return true;
            }
            break;
        }
        // During a drag the ordinary move events stop, so the closed hand is taken back here, when
        // the drag leaves or drops.
        case QEvent::DragLeave:
        case QEvent::Drop: m_table->viewport()->unsetCursor(); break;
        case QEvent::Leave: setHoveredRow(-1); break;
        // The columns share the view's width: also when the view takes its size after this
        // widget has (a page built hidden and shown later).
        case QEvent::Resize: layoutColumns(); break;
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // A row moves only when it is taken by its handle; a press elsewhere selects or edits.
            if (mouse->button() == Qt::LeftButton)
                m_table->setDragEnabled(overDragHandle(mouse->position().toPoint()));
            // A right press on a line opens its menu at the pointer and is kept from the table, so
            // it neither selects a cell nor starts an editor. On the totals row and the empty area
            // it passes through.
            if (mouse->button() == Qt::RightButton) {
                const QModelIndex at = m_table->indexAt(mouse->position().toPoint());
                if (at.isValid() && !QuoteProductsTableModel::isTotalsRow(at)) {
                    openLineMenu(at.row(), mouse->globalPosition().toPoint(), true);
                    return true;
                }
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex at = m_table->indexAt(mouse->position().toPoint());
            const int quantityRow =
                mouse->button() == Qt::LeftButton ? overShowQuantityButton(mouse->position().toPoint()) : -1;
            // The quantity button is tested before the index cell, and its release is used up
            // here, so one click does one thing.
            if (quantityRow >= 0) {
                m_model->toggleRowShowsQuantity(quantityRow);
                return true;
            }
            if (mouse->button() == Qt::LeftButton && at.isValid() && !QuoteProductsTableModel::isTotalsRow(at)
                && m_model->columns().value(at.column()) == QuoteProductsTableModel::Column::index)
                openLineMenu(at.row(), std::nullopt, false);
            break;
        }
        default: break;
        }
    }
    return QWidget::eventFilter(object, event);
}

// The model decides which cell carries the handle and the delegate where in the cell it lies,
// mirrored for right-to-left layouts. Both the cursor and the start of a drag rely on this test.
bool QuoteProductsTableWidget::overDragHandle(QPoint at) const
{
    const QModelIndex index = m_table->indexAt(at);
    if (!index.isValid() || !index.data(QuoteProductsTableModel::DragHandleRole).toBool())
        return false;
    return QuoteProductsCellDelegate::dragHandleRect(m_table->visualRect(index), layoutDirection()).contains(at);
}

// Gives the row whose quantity button lies under the point, or -1 when the cell has no button or
// the point is beside it.
int QuoteProductsTableWidget::overShowQuantityButton(QPoint at) const
{
    const QModelIndex index = m_table->indexAt(at);
    if (!index.isValid() || index.data(QuoteProductsTableModel::ShowQuantityButtonRole).toInt() == 0)
        return -1;
    return QuoteProductsCellDelegate::showQuantityButtonRect(m_table->visualRect(index), layoutDirection()).contains(at)
               ? index.row()
               : -1;
}

void QuoteProductsTableWidget::onHeaderClicked(int section)
{
    const QList<QuoteProductsTableModel::Column> &columns = m_model->columns();
    if (section < 0 || section >= columns.size())
        return;
    const QuoteProductsTableState &state = m_model->state();
    // Sorting by local currency needs rates that really arrived: the status is also ready when no
    // request was made, and then there is no caption.
    const bool localSortable = state.localStatus == QuoteLocalCurrencyStatus::ready && state.localCurrencyCaption;
    const std::optional<QuoteSortColumn> sort =
        QuoteProductsTableModel::sortColumnOf(columns.at(section), localSortable);
    if (!sort)
        return;
    const ProductsCatalogMap catalog = ProductsController::instance().products();
    QuoteSortContext context;
    // The context holds only a pointer to the local copy of the catalog, so it is valid for this
    // call and must not be kept beyond it.
    context.catalog = &catalog;
    context.exworkCode = state.pricing.exworkCode;
    context.localRate = state.localRate;
    // Filled by position: UAE, China, India.
    context.regions = {state.access.uaeStock, state.access.chinaStock, state.access.indiaStock};
    QuoteToolController::instance().sortProducts(*sort, context);
}

// Moves the editor from one cell to the next. Up and down stay in the column and stop if the cell
// there takes no editor, while left and right skip such cells. With three lines, down from row 2
// leads to row 3, the totals, and nothing happens.
void QuoteProductsTableWidget::openNeighbour(const QModelIndex &from, int move)
{
    if (!from.isValid())
        return;
    const auto step = QuoteProductsCellDelegate::Move(move);
    const int rows = m_model->rowCount() - 1; // the totals row takes no editor
    int row = from.row();
    int column = from.column();
    const auto editable = [this](int r, int c) {
        return (m_model->flags(m_model->index(r, c)) & Qt::ItemIsEditable) != 0;
    };
    switch (step) {
    case QuoteProductsCellDelegate::Move::up: row -= 1; break;
    case QuoteProductsCellDelegate::Move::down: row += 1; break;
    case QuoteProductsCellDelegate::Move::left:
    case QuoteProductsCellDelegate::Move::right: {
        // Left and right are meant as seen on screen, so a right-to-left layout turns them round:
        // left goes to column - 1 normally and to column + 1 when mirrored.
        const bool leading = (step == QuoteProductsCellDelegate::Move::left) != (layoutDirection() == Qt::RightToLeft);
        int c = column + (leading ? -1 : 1);
        while (c >= 0 && c < m_model->columnCount() && !editable(row, c))
            c += leading ? -1 : 1;
        column = c;
        break;
    }
    }
    // When the search found no editable cell, column is -1 or the column count. The bounds are
    // tested before editable, so no flags are asked for a cell outside the table.
    if (row < 0 || row >= rows || column < 0 || column >= m_model->columnCount() || !editable(row, column))
        return;
    const QModelIndex target = m_model->index(row, column);
    m_table->setCurrentIndex(target);
    m_table->edit(target);
}
