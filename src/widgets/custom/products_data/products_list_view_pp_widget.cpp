/*
 * Shows products in a table made of two views over one model and one delegate: the main view
 * scrolls, and a second view laid on it keeps the leading columns in place. applyContent() feeds
 * rows, columns and sizes to both, while refreshState() gathers what the cells need for drawing
 * into m_state, so many changes need just a refresh and a repaint. Mouse events of both viewports
 * pass through eventFilter(), which turns their positions into main-view coordinates before hover,
 * click, menu and tooltip code sees them. Exchange rates and the user's country arrive later
 * through detached tasks that call back into the widget.
 */
#include "products_list_view_pp_widget.h"

#include "widgets/base/plain_label.h"
#include "l10n/text_accessors.h"
#include "price_table_model.h"
#include "price_table_row_menu.h"
#include "price_table_tooltip_card.h"
#include "product_carton_weights_picker_header_widget.h"

#include "constants/app_scroll_behavior.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/products_data_visibility_controller.h"
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "data/models/local/login_local_model.h"
#include "functions/text_conversions.h"
#include "presentations/navigation/vd_navigator.h"
#include "widgets/base/table/vd_frozen_columns.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/shared/product_actions.h"
#include "widgets/shared/products_filters/products_price_column_label.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolTip>

namespace {

using PriceHeaderFlagSource = std::function<std::optional<ProductsListViewPPWidget::HeaderFlag>(int)>;

// A flag adds 8 + 28 = 36 to the width its label needs; the painting, the label's room and the
// tooltip's hit test all build on these constants.
constexpr QSize kHeaderFlagSize(28, 18);
constexpr int kHeaderFlagGap = 8;
constexpr int kHeaderLabelInset = 4;

// The header row: each label centred in the header style; the price levels followed by a
// country's flag (a muted box while it is looked up or when its image is missing), named by a
// tooltip.
class PriceTableHeaderView final : public QHeaderView {
public:
    // The label and flag are asked for through the two functions at each paint and tooltip, not
    // stored, so after a change of column, currency or country an update of the header's viewport
    // is enough.
    PriceTableHeaderView(std::function<QString(int)> text, PriceHeaderFlagSource flag, AppTextStyle style,
                         QWidget *parent)
        : QHeaderView(Qt::Horizontal, parent), m_text(std::move(text)), m_flag(std::move(flag)), m_style(style)
    {
        // Sections cannot be dragged to another width; the widths come from applyContent(), which
        // gives both views the same ones.
        setSectionResizeMode(QHeaderView::Fixed);
        setDefaultAlignment(Qt::AlignCenter);
        setFixedHeight(PriceTableDelegate::rowHeight);
        setHighlightSections(false);
        setSectionsClickable(false);
    }

protected:
    bool viewportEvent(QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QHeaderView::viewportEvent(event);
        auto *help = static_cast<QHelpEvent *>(event);
        const int section = logicalIndexAt(help->pos());
        // A position outside the sections gives -1, which must not reach m_flag or m_text, since
        // both look the section up in the model.
        const std::optional<ProductsListViewPPWidget::HeaderFlag> flag = section < 0 ? std::nullopt : m_flag(section);
        const QRect rect(sectionViewportPosition(section), 0, sectionSize(section), height());
        // The country's name is shown just over the flag itself and once the country is known.
        // Elsewhere in the section, or while the flag is pending, the label gets its turn.
        if (!flag || flag->pending || flag->name.isEmpty() || !flagBox(rect, section).contains(help->pos())) {
            // A label its section cuts short shows whole as the tooltip.
            const QString text = section < 0 ? QString() : m_text(section);
            if (!text.isEmpty() && shownLabel(rect, section) != text)
                PlainLabel::showToolTip(help->globalPos(), text, viewport());
            else
                QToolTip::hideText();
            // Taken as handled even when there is nothing to show, so that the base header does
            // not add a tooltip of its own.
            return true;
        }
        // Hung from the header's bottom edge instead of the pointer's height, so it appears at the
        // same level wherever on the flag the pointer rests.
        PlainLabel::showToolTip(viewport()->mapToGlobal(QPoint(help->pos().x(), height() + 32 - 18)),
                                ProductsPriceColumnLabel::countryName(flag->name), viewport());
        return true;
    }

    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        const AppColors &colors = styles().colors();
        painter->save();
        painter->fillRect(rect, colors.backgroundColor);
        // A second, nearly clear layer tints the opaque background below it; without the first
        // fill the tint would mix with whatever was painted there before.
        painter->fillRect(rect, AppColors::withOpacity(colors.textColor, 0.04));
        painter->setPen(QPen(AppColors::withOpacity(colors.mutedTextColor, 0.5), 1));
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->drawLine(rect.topRight(), rect.bottomRight());
        const QString text = shownLabel(rect, logicalIndex);
        const std::optional<ProductsListViewPPWidget::HeaderFlag> flag = m_flag(logicalIndex);
        painter->setFont(m_style.font());
        painter->setPen(m_style.color);
        const int textWidth = labelWidth(rect, logicalIndex);
        const int flagWidth = flag ? kHeaderFlagGap + kHeaderFlagSize.width() : 0;
        // Has to stay the same sum as in flagBox(), or the flag would be painted, and hit by the
        // tooltip test, at a distance from its label.
        const int x = rect.center().x() - (textWidth + flagWidth) / 2;
        painter->drawText(QRect(x, rect.top(), textWidth + 1, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
        if (flag) {
            const QRectF box = flagBox(rect, logicalIndex);
            painter->setRenderHint(QPainter::Antialiasing);
            QPainterPath clip;
            clip.addRoundedRect(box, 3, 3);
            // The clip rounds the corners of a pixmap; it lasts until the restore() at the end, so
            // nothing of the section may be painted after it without the clip in mind.
            painter->setClipPath(clip);
            // A pending flag skips the image lookup and gets the paler box; a known country
            // without an image gets the full muted colour, so the two cases can be told apart.
            const std::optional<QString> asset =
                flag->pending ? std::nullopt : VDCountryFlagViewerWidget::flagAssetPath(flag->iso2);
            if (asset)
                painter->drawPixmap(box, QPixmap(*asset), QRectF());
            else
                painter->fillPath(clip, flag->pending ? AppColors::withOpacity(colors.mutedTextColor, 0.4)
                                                      : colors.mutedTextColor);
        }
        painter->restore();
    }

private:
    // Where a section's flag is drawn: after its label, the two centred together.
    [[nodiscard]] QRect flagBox(const QRect &rect, int section) const
    {
        const int textWidth = labelWidth(rect, section);
        // For a section from 0 to 119 with a label 40 wide, the centre is 59, x is 59 - 76 / 2 =
        // 21 and the flag starts at 21 + 40 + 8 = 69.
        const int x = rect.center().x() - (textWidth + kHeaderFlagGap + kHeaderFlagSize.width()) / 2;
        return {QPoint(x + textWidth + kHeaderFlagGap, rect.center().y() - kHeaderFlagSize.height() / 2),
                kHeaderFlagSize};
    }
    // The room a section gives its label: its width less the flag and a margin at each side.
    [[nodiscard]] int labelRoom(const QRect &rect, int section) const
    {
        // A section 120 wide leaves its label 120 - 8 = 112, or 76 when a flag stands beside it.
        const int flag = m_flag(section) ? kHeaderFlagGap + kHeaderFlagSize.width() : 0;
        return rect.width() - 2 * kHeaderLabelInset - flag;
    }
    // The label as painted: whole, or ended in an ellipsis where its section is too narrow.
    [[nodiscard]] QString shownLabel(const QRect &rect, int section) const
    {
        return QFontMetrics(m_style.font()).elidedText(m_text(section), Qt::ElideRight, labelRoom(rect, section));
    }
    [[nodiscard]] int labelWidth(const QRect &rect, int section) const
    {
        // Measures the shortened text, not the whole one, so that a cut label and its flag are
        // still centred as they appear.
        return QFontMetrics(m_style.font()).horizontalAdvance(shownLabel(rect, section));
    }

    std::function<QString(int)> m_text;
    PriceHeaderFlagSource m_flag;
    AppTextStyle m_style;
};

} // namespace

// The settings both views need in common. Equal row height and per-pixel scrolling matter most:
// the views lie on each other, and rows of different height would no longer line up.
void setUpPriceTableView(QTableView *view, int rowHeight)
{
    view->setShowGrid(false);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFocusPolicy(Qt::NoFocus);
    view->setMouseTracking(true);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->setFrameShape(QFrame::NoFrame);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
}

// Keeps a gap at the end side and the bottom. Layout margins are given as left and right, so the
// end side is chosen by hand: the left one in a right-to-left holder. The holder must already have
// a layout.
void applyPriceTableEndRoom(QWidget *holder)
{
    const bool rtl = holder->isRightToLeft();
    holder->layout()->setContentsMargins(rtl ? AppSpacing::blockGap : 0, 0, rtl ? 0 : AppSpacing::blockGap,
                                         AppSpacing::panelPadding);
}

ProductsListViewPPWidget::ProductsListViewPPWidget(Params params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params)), m_model(new PriceTableModel(this))
{
    m_state.valueStyle = m_params.valueTextStyle;
    // The delegate is given a pointer to m_state, so later changes to the state need a repaint but
    // no further call to the delegate.
    m_delegate = new PriceTableDelegate(m_model, &m_state, this);
    // Has to exist before the next call, which sets the margins on it.
    new QHBoxLayout(this);
    applyPriceTableEndRoom(this);

    const auto headerText = [this](int section) {
        // The carton header is a component of its own laid over its section.
        if (m_model->column(section) == ProductDataColumnEnum::carton)
            return QString();
        return PriceTableColumns::headerText(m_model->column(section), AuthController::instance().accessLevel());
    };
    // Price levels get a flag and other columns get none; the flag is the same for each price
    // level, since they all follow the one chosen country and currency.
    const auto headerFlag = [this](int section) -> std::optional<HeaderFlag> {
        if (!PriceTableColumns::isPriceLevel(m_model->column(section)))
            return std::nullopt;
        return priceHeaderFlag();
    };
    m_view = new QTableView(this);
    m_view->setHorizontalHeader(new PriceTableHeaderView(headerText, headerFlag, m_params.headerTextStyle, m_view));
    setUpPriceTableView(m_view);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Both bars stay shown at rest, so that the columns beyond the window can be found.
    AppScrollBehavior::apply(m_view);
    AppScrollBehavior::showAlways(m_view->horizontalScrollBar(), PriceTableDelegate::horizontalBarThickness,
                                  PriceTableDelegate::barRadius);
    AppScrollBehavior::showAlways(m_view->verticalScrollBar(), PriceTableDelegate::verticalBarThickness,
                                  PriceTableDelegate::barRadius);
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    this->layout()->addWidget(m_view);

    // A child of the main view, so that it lies on top of it. It has no scroll bars of its own,
    // and the mouse code relies on m_frozenColumns to relate the two.
    m_frozen = new QTableView(m_view);
    m_frozen->setHorizontalHeader(new PriceTableHeaderView(headerText, headerFlag, m_params.headerTextStyle, m_frozen));
    setUpPriceTableView(m_frozen);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setModel(m_model);
    m_frozen->setItemDelegate(m_delegate);
    // An opaque background keeps the main view's cells from showing through as they scroll past
    // underneath.
    m_frozen->setStyleSheet(
        QStringLiteral("QTableView { background: %1; }").arg(AppColors::toCss(styles().colors().backgroundColor)));
    m_frozenColumns = new VDFrozenColumns(m_view, m_frozen, 2, this);
    // The carton header is a widget and not part of the header's painting, so it has to be moved
    // along with its section on each sideways scroll.
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeCartonHeader(); });
    // Both viewports are filtered because the frozen one covers part of the main one and receives
    // the mouse events there. m_frozenColumns is set by now, which eventFilter() needs to
    // recognise them.
    for (QTableView *view : {m_view, m_frozen})
        view->viewport()->installEventFilter(this);

    // Columns follow the rights and switches; a change of rights also moves the chosen price
    // column back to the first region and currency.
    auto *columnsWatch = new CoalescedChangeWatch(this, [this] { rebuildColumns(); });
    columnsWatch->watch(AuthController::instance().bindableAccessLevel());
    auto &switches = ProductsDataVisibilityController::instance();
    for (const auto &entry : ProductsDataVisibilityController::switches())
        columnsWatch->watch((switches.*(entry.member))());
    Reactive::watch<AppAccessLevelEntity>(
        this, [] { return AuthController::instance().accessLevel(); },
        [](const AppAccessLevelEntity &) {
            auto &settings = SettingsController::instance();
            settings.setSelectedPriceCountryIndex(0);
            settings.setSelectedPriceCurrencyIndex(0);
        },
        false);
    auto &settings = SettingsController::instance();
    auto &catalog = ProductsController::instance();
    // These settings change how cells look but not which rows or columns there are, so the model's
    // content is left alone.
    auto *paintWatch = new CoalescedChangeWatch(this, [this] {
        refreshState();
        repaintCells();
    });
    paintWatch->watch(settings.bindableSelectedPriceCountryIndex())
        .watch(settings.bindableSelectedPriceCurrencyIndex())
        .watch(settings.bindableShowLocalCurrency())
        .watch(settings.bindableLocalCurrencyRates())
        .watch(settings.bindableProductWeightType())
        .watch(catalog.bindableFavorites())
        .watch(catalog.bindableSelectedProductsForEdit());
    // m_columns is still empty here, and applyContent() fills it on that condition; the first
    // display thus needs no change of rights or switches.
    applyContent();
}

// The row menu is created with the window and not with this widget, so it has to be disposed of
// here. The tooltip card is a child and goes by itself.
ProductsListViewPPWidget::~ProductsListViewPPWidget()
{
    if (m_menu)
        m_menu->deleteLater();
}

void ProductsListViewPPWidget::setParams(Params params)
{
    m_params = std::move(params);
    m_state.valueStyle = m_params.valueTextStyle;
    applyContent();
}

void ProductsListViewPPWidget::setEditMode(bool editMode)
{
    // Stored in the parameters as well as the state, because refreshState() copies the flag from
    // the parameters and would otherwise undo the change at the next refresh.
    m_params.editMode = editMode;
    m_state.editMode = editMode;
    repaintCells();
}

QList<ProductDataColumnEnum> ProductsListViewPPWidget::viewColumns() const
{
    return m_columns;
}

QStringList ProductsListViewPPWidget::headerTexts() const
{
    QStringList texts;
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    for (ProductDataColumnEnum c : m_columns)
        texts.append(PriceTableColumns::headerText(c, access));
    return texts;
}

// Works the columns out anew before applyContent(), which keeps any non-empty list it finds and
// would go on showing the old columns.
void ProductsListViewPPWidget::rebuildColumns()
{
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    m_columns = PriceTableColumns::visibleColumns(access, ProductsDataVisibilityController::instance());
    applyContent();
    m_view->horizontalHeader()->viewport()->update();
}

namespace {

// Repaints the table's prices once the pending rates are in (or failed).
QCoro::Task<void> priceTableAwaitRates(QPointer<ProductsListViewPPWidget> self,
                                       SettingsController::LocalCurrencyRates rates)
{
    try {
        co_await rates.wait();
    } catch (...) {
        // A failed request leaves the prices in their own currency.
    }
    if (self)
        self->ratesArrived();
}

} // namespace

void ProductsListViewPPWidget::hideTooltipCard()
{
    // The deletion is left to the event loop, while the pointer is cleared at once, so that a
    // further call or mouse move before then finds no card.
    if (m_tooltipCard)
        m_tooltipCard->deleteLater();
    m_tooltipCard = nullptr;
}

namespace {

// The signed-in user's country in the app's countries list.
QCoro::Task<void> priceTableLookUpUserCountry(QPointer<ProductsListViewPPWidget> self)
{
    QList<CountryRemoteModel> countries;
    try {
        countries = co_await SettingsController::instance().loadCountriesStatesCities();
    } catch (...) {
        // Reported by the settings; the headers keep the column's flag.
    }
    // The widget may have gone during the wait, so nothing of it is touched before this test.
    if (!self)
        co_return;
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    // Names are compared trimmed and in lower case, so " India " in the record matches "india" in
    // the list. A missing record or country becomes an empty text and skips the search, which
    // would otherwise match an entry without a name.
    const QString own =
        record && record->general() ? record->general()->country.value_or(QString()).trimmed().toLower() : QString();
    std::optional<CountryRemoteModel> found;
    if (!own.isEmpty())
        for (const CountryRemoteModel &country : std::as_const(countries))
            if (country.countryName.trimmed().toLower() == own) {
                found = country;
                break;
            }
    // Reported even when nothing was found or loading failed: the header shows its pending box
    // until this call comes.
    self->userCountryFound(found);
}

} // namespace

void ProductsListViewPPWidget::userCountryFound(std::optional<CountryRemoteModel> country)
{
    // There are two levels of absence. The outer value is missing until the lookup ends;
    // afterwards it is set, and the inner one is missing if no country matched. priceHeaderFlag()
    // tells "pending" and "not found" apart by this.
    m_userCountry = std::move(country);
    m_view->horizontalHeader()->viewport()->update();
    m_frozen->horizontalHeader()->viewport()->update();
}

// Picks the flag for the price levels. Without a chosen column there is none. The column's own
// flag stands unless local currency is on and the column is in dollars; then the user's country
// takes its place, pending while it is looked up, and the column's flag returns if no country with
// a usable code was found.
std::optional<ProductsListViewPPWidget::HeaderFlag> ProductsListViewPPWidget::priceHeaderFlag() const
{
    if (!m_state.chosenColumn)
        return std::nullopt;
    const HeaderFlag column{m_state.chosenColumn->iso2, m_state.chosenColumn->region, false};
    const bool dollars = TextConversions::getCurrencyEnum(m_state.chosenColumn->currency) == VDCurrencyEnum::usd;
    if (!m_state.localCurrency.on || !dollars)
        return column;
    if (!m_userCountry)
        return HeaderFlag{QString(), QString(), true};
    if (!*m_userCountry || (*m_userCountry)->iso2.trimmed().isEmpty())
        return column;
    return HeaderFlag{(*m_userCountry)->iso2, (*m_userCountry)->countryName, false};
}

void ProductsListViewPPWidget::ratesArrived()
{
    // Cleared before the refresh, so that refreshState() can start a new wait if another request
    // for rates is already pending.
    m_awaitingRates = false;
    refreshState();
    repaintCells();
}

// Rebuilds the drawing state from the parameters, rights, settings and catalogue. It does not
// repaint: callers follow it with repaintCells() or new model content. m_columns has to be filled
// first, since the stock parts are worked out for the columns in it.
void ProductsListViewPPWidget::refreshState()
{
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    const auto &switches = ProductsDataVisibilityController::instance();
    auto &settings = SettingsController::instance();
    m_state.editMode = m_params.editMode;
    m_state.searchText = m_params.searchText;
    // Emptied first, so that parts of a column no longer shown do not stay behind.
    m_state.stockParts.clear();
    for (ProductDataColumnEnum c : m_columns) {
        const auto parts = PriceTableColumns::stockParts(c, access, switches);
        m_state.stockParts.insert(c, PriceTableStockParts{parts.first, parts.second});
    }
    m_state.chosenColumn = PriceTableCells::chosenColumn(
        access.getAccessLevelDataList(), settings.selectedPriceCountryIndex(), settings.selectedPriceCurrencyIndex());
    // The rates the products filter panel asked for: pending, the cells shimmer; failed or never
    // asked for, the prices stay in their own currency.
    const std::optional<SettingsController::LocalCurrencyRates> rates = settings.localCurrencyRates();
    const bool pending = rates && !rates->isFinished();
    m_state.localCurrency =
        PriceTableLocalCurrency{settings.showLocalCurrency(), pending, rates ? rates->valueIfReady() : std::nullopt};
    // One wait at a time: the flag keeps the repeated refreshes during a pending request from each
    // starting a task. With local currency off no wait is started, and switching it on refreshes
    // the state and comes back here.
    if (pending && m_state.localCurrency.on && !m_awaitingRates) {
        m_awaitingRates = true;
        launchDetached(priceTableAwaitRates(this, *rates), QStringLiteral("price table"),
                       QStringLiteral("local rates"));
    }
    // The user's country is looked up once, when a converted dollar column first needs its flag.
    if (m_state.localCurrency.on && m_state.chosenColumn && !m_userCountryAsked
        && TextConversions::getCurrencyEnum(m_state.chosenColumn->currency) == VDCurrencyEnum::usd) {
        // Set before the task starts and not reset here, so neither further refreshes nor a failed
        // lookup lead to a second one.
        m_userCountryAsked = true;
        launchDetached(priceTableLookUpUserCountry(this), QStringLiteral("price table"),
                       QStringLiteral("user country"));
    }
    m_state.weightFactor = settings.productWeightType().factor;
    const QStringList favourites = ProductsController::instance().favorites().keys();
    m_state.favourites = QSet<QString>(favourites.begin(), favourites.end());
    // Selection is kept as model ids, the same key toggleSelection() compares by.
    m_state.selected.clear();
    for (const ProductLocalModelV2 &p : ProductsController::instance().selectedProductsForEdit())
        m_state.selected.insert(p.modelId);
}

// Brings everything on screen in line with m_params and m_columns. The order matters: the state is
// refreshed for the current columns, the model is filled, then sizes are set, and last come the
// frozen columns and the carton header, which depend on those sizes.
void ProductsListViewPPWidget::applyContent()
{
    if (m_columns.isEmpty())
        m_columns = PriceTableColumns::visibleColumns(AuthController::instance().accessLevel(),
                                                      ProductsDataVisibilityController::instance());
    refreshState();
    const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
    // An index outside the tabs falls back to the general title: with five tabs, 0 to 4 are used,
    // while -1 or 5 gives the products title. The same happens while there is no sidebar.
    const QString title = tree && m_params.categoryIndex >= 0 && m_params.categoryIndex < tree->productTabs.size()
                              ? tree->productTabs.at(m_params.categoryIndex)
                              : Tr::sidebarTileProducts();
    m_model->setCategoryLabel(title);
    m_model->setRowValueInputs(ProductsController::instance().openOrders(),
                               AuthController::instance().accessLevel().stockColor);
    m_model->setContent(m_params.products, m_params.pinnedProducts, m_columns);
    // Sizes are set after the model has its content, since a header can size just the sections
    // that exist. Both views get the same ones, or their rows and columns would drift apart.
    for (QTableView *view : {m_view, m_frozen}) {
        for (int c = 0; c < m_columns.size(); ++c)
            view->setColumnWidth(c, PriceTableColumns::width(m_columns.at(c), m_params.categoryIndex));
        for (int r = 0; r < m_model->rowCount(); ++r) {
            const auto kind = m_model->kind(r);
            if (kind == PriceTableModel::RowKind::pinnedLabel || kind == PriceTableModel::RowKind::categoryLabel)
                view->setRowHeight(r, PriceTableDelegate::labelRowHeight);
        }
    }
    // Made once and kept across later calls. Its parent is the header's viewport, so it is clipped
    // there and scrolls out of sight with the section.
    if (!m_cartonHeader) {
        m_cartonHeader = new ProductCartonWeightsPickerHeaderWidget(m_params.headerTextStyle,
                                                                    m_view->horizontalHeader()->viewport());
    }
    m_frozenColumns->applyColumns();
    placeCartonHeader();
}

void ProductsListViewPPWidget::placeCartonHeader()
{
    if (!m_cartonHeader)
        return;
    // A position in m_columns is also the section number, because the model is given this same
    // list.
    const int section = int(m_columns.indexOf(ProductDataColumnEnum::carton));
    if (section < 0) {
        m_cartonHeader->hide();
        return;
    }
    QHeaderView *header = m_view->horizontalHeader();
    // The viewport position already takes the scroll offset into account: a section starting at
    // 600 lies at x = 350 when scrolled by 250.
    m_cartonHeader->setGeometry(header->sectionViewportPosition(section), 0, header->sectionSize(section),
                                header->height());
    m_cartonHeader->show();
}

void ProductsListViewPPWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A direction change can arrive before the views are built; there is nothing to arrange then.
    if (event->type() != QEvent::LayoutDirectionChange || !m_frozenColumns)
        return;
    applyPriceTableEndRoom(this);
    // Left to the next turn of the event loop, when the header has taken on the new direction;
    // this widget as the context drops the call if it is destroyed first.
    QTimer::singleShot(0, this, [this] { placeCartonHeader(); });
}

void ProductsListViewPPWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Deferred so that the position is read from the header after the views have settled into the
    // new size.
    QTimer::singleShot(0, this, [this] { placeCartonHeader(); });
}

void ProductsListViewPPWidget::repaintCells()
{
    m_view->viewport()->update();
    m_frozen->viewport()->update();
    // The header is repainted with the cells because the flag beside its price labels is read from
    // m_state as it paints.
    m_view->horizontalHeader()->viewport()->update();
}

QRect ProductsListViewPPWidget::cellRect(int row, ProductDataColumnEnum column) const
{
    const int section = int(m_columns.indexOf(column));
    // The rectangle is in the main view's viewport coordinates and reflects its scroll position; a
    // column not shown gives an empty one.
    return section < 0 ? QRect() : m_view->visualRect(m_model->index(row, section));
}

const ProductLocalModelV2 *ProductsListViewPPWidget::hoveredProduct(int row) const
{
    return m_model->productAt(row);
}

void ProductsListViewPPWidget::pointerMovedTo(const QPoint &pos)
{
    const VDTablePointer::Move move = m_pointer.moveTo(
        m_view, pos, m_state, PriceTableDelegate::rowHeight,
        [this](int row) -> std::optional<int> {
            // Label rows carry no product, so they have no hover value to offer.
            const auto kind = m_model->kind(row);
            if (kind == PriceTableModel::RowKind::pinnedLabel || kind == PriceTableModel::RowKind::categoryLabel)
                return std::nullopt;
            return m_model->hoverValue(row);
        },
        [this](int section) {
            const ProductDataColumnEnum column = m_model->column(section);
            return column != ProductDataColumnEnum::actions && column != ProductDataColumnEnum::partcode;
        });
    // Empty space below or beside the cells counts as leaving the table, which clears the last
    // hovered row.
    if (!move.index.isValid()) {
        pointerLeft();
        return;
    }
    const ProductLocalModelV2 *product = m_model->productAt(move.index.row());
    m_view->viewport()->setCursor(product && !m_state.editMode ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The pointer may be over either viewport, so both carry the same cursor.
    m_frozen->viewport()->setCursor(m_view->viewport()->cursor());
    // Moves within one cell change nothing visible, so they cost no repaint.
    if (move.enteredRow || move.enteredColumn)
        repaintCells();
}

void ProductsListViewPPWidget::pointerLeft()
{
    m_pointer.leaveRows();
    // Repaints just when a row was hovered, since leave events also come when nothing is
    // highlighted.
    if (m_state.hoveringIndex) {
        m_state.hoveringIndex.reset();
        repaintCells();
    }
}

// Finds what was clicked from the innermost target outwards: a button in the part code cell, then
// the actions button, then the row itself. Each button hit returns, so that it does not also open
// or select the product. Label rows and empty space do nothing.
void ProductsListViewPPWidget::clickAt(const QPoint &pos)
{
    const QModelIndex index = m_view->indexAt(pos);
    if (!index.isValid() || !m_model->productAt(index.row()))
        return;
    const int row = index.row();
    // A copy, because the deferred calls below run after this method has returned, when the model
    // may already hold other rows and a pointer into it would be stale.
    const ProductLocalModelV2 product = *m_model->productAt(row);
    const ProductDataColumnEnum column = m_model->column(index.column());
    const QRect cell = m_view->visualRect(index);
    if (column == ProductDataColumnEnum::partcode) {
        using B = PriceTableDelegate::PartCodeButton;
        // The button must be both shown for this row and under the pointer; a click where a hidden
        // button would be falls through to the row action.
        if (m_delegate->showsPartCodeButton(row, B::like)
            && PriceTableDelegate::partCodeButtonRect(cell, B::like, m_view->layoutDirection()).contains(pos)) {
            // Bound to the application and capturing no widget, so the action still runs if the
            // table goes away first. Whether to like or unlike is decided when it runs, from the
            // favourites at that moment.
            QTimer::singleShot(0, QCoreApplication::instance(), [product] {
                auto &catalog = ProductsController::instance();
                if (catalog.favorites().contains(product.modelId))
                    launchDetached(catalog.unFavoriteProduct(product.modelId), QStringLiteral("price_table"),
                                   QStringLiteral("unlike"));
                else
                    launchDetached(catalog.favoriteProduct(product.modelId), QStringLiteral("price_table"),
                                   QStringLiteral("like"));
            });
            return;
        }
        if (m_delegate->showsPartCodeButton(row, B::pin)
            && PriceTableDelegate::partCodeButtonRect(cell, B::pin, m_view->layoutDirection()).contains(pos)) {
            const QList<ProductLocalModelV2> next = PriceTableRowMenu::togglePinned(m_params.pinnedProducts, product);
            // The callback is copied, since the deferred call must not reach back into this
            // widget. The widget leaves its own pinned list as it is; the rows change when the
            // owner passes new parameters.
            auto changed = m_params.onPinnedProductsChanged;
            QTimer::singleShot(0, QCoreApplication::instance(), [changed, next] {
                if (changed)
                    changed(next);
            });
            return;
        }
        if (m_delegate->showsPartCodeButton(row, B::copy)
            && PriceTableDelegate::partCodeButtonRect(cell, B::copy, m_view->layoutDirection()).contains(pos)) {
            launchDetached(onProductCopyIconPress(product.partcode, product.onelineDescription.value_or(QString())),
                           QStringLiteral("price_table"), QStringLiteral("copy"));
            return;
        }
    }
    // In edit mode the actions cell behaves like the rest of the row, and the click toggles the
    // selection.
    if (column == ProductDataColumnEnum::actions && !m_state.editMode && m_delegate->showsActionsButton(row)) {
        openMenuAtButton(row);
        return;
    }
    rowAction(row);
}

void ProductsListViewPPWidget::secondaryClickAt(const QPoint &pos)
{
    const QModelIndex index = m_view->indexAt(pos);
    if (index.isValid() && m_model->productAt(index.row()))
        openMenuAtPointer(index.row(), m_view->viewport()->mapToGlobal(pos));
}

void ProductsListViewPPWidget::rowAction(int row)
{
    const ProductLocalModelV2 *product = m_model->productAt(row);
    if (!product)
        return;
    if (m_state.editMode)
        toggleSelection(*product);
    else
        viewProduct(*product);
}

// Removes the product if it is selected and adds it if not, using the list's size to tell which
// happened. With A and B selected, B leaves A, while C finds nothing to remove and gives A, B, C.
// The widget's own state follows through the watch on the selection.
void ProductsListViewPPWidget::toggleSelection(const ProductLocalModelV2 &product)
{
    auto &catalog = ProductsController::instance();
    QList<ProductLocalModelV2> selection = catalog.selectedProductsForEdit();
    const qsizetype before = selection.size();
    selection.removeIf([&](const ProductLocalModelV2 &p) { return p.modelId == product.modelId; });
    if (selection.size() == before)
        selection.append(product);
    catalog.setSelectedProductsForEdit(selection);
}

void ProductsListViewPPWidget::viewProduct(const ProductLocalModelV2 &product)
{
    if (m_params.pageNavigatorKey && m_params.pageNavigatorKey->navigator())
        m_params.pageNavigatorKey->navigator()->pushNamed(m_params.highlightRoute, QVariant::fromValue(product));
    // Sent whether or not there was a navigator to push the page, so listeners hear of each opened
    // product.
    emit productOpened(product);
}

// The row must hold a product, as the pointer is used without a test; the click handlers check
// this before they come here.
PriceTableRowMenu *ProductsListViewPPWidget::makeMenu(int row)
{
    return RowActionsMenu::replaceProductMenu(
        m_menu, *m_model->productAt(row), m_params, window(), [](PriceTableRowMenu::Params &params) {
            params.canAddToQuote = AuthController::instance().accessLevel().quoteTool;
        });
}

void ProductsListViewPPWidget::openMenuAtButton(int row)
{
    PriceTableRowMenu *menu = makeMenu(row);
    m_state.menuRow = row;
    // Set by hand so that the row keeps its highlight while the menu is open, together with the
    // row number.
    m_state.hoveringIndex = m_model->hoverValue(row);
    repaintCells();
    const int section = int(m_columns.indexOf(ProductDataColumnEnum::actions));
    // Measured in the frozen view, where the actions column is shown, and handed over with that
    // view's viewport; the two must belong together.
    const QRect cell = m_frozen->visualRect(m_model->index(row, section));
    // A square of 36 around the cell's centre: a centre at (40, 23) gives a rectangle from (22,
    // 5).
    menu->placeAtButton(m_frozen->viewport(), QRect(cell.center().x() - 18, cell.center().y() - 18, 36, 36));
    QPointer<ProductsListViewPPWidget> self(this);
    connect(menu, &PriceTableRowMenu::closed, this, [self] {
        if (!self)
            return;
        // The highlight set above ends with the menu; the next mouse move sets the hover again if
        // the pointer is still over a row.
        self->m_state.menuRow.reset();
        self->m_state.hoveringIndex.reset();
        self->repaintCells();
    });
    menu->open();
}

// Unlike the button's menu it marks no row, so there is nothing to undo when it closes.
void ProductsListViewPPWidget::openMenuAtPointer(int row, const QPoint &globalPos)
{
    PriceTableRowMenu *menu = makeMenu(row);
    menu->placeAtPointer(m_view->viewport(), window()->mapFromGlobal(globalPos));
    menu->open();
}

// Returns whether anything was shown; on false the caller hides the tooltip left from an earlier
// cell. Part code cells name the button under the pointer, label rows show a cut title, and other
// cells try the card before falling back to a cut text.
bool ProductsListViewPPWidget::cellToolTip(const QPoint &pos, const QPoint &globalPos)
{
    const QModelIndex index = m_view->indexAt(pos);
    if (!index.isValid())
        return false;
    const int row = index.row();
    const ProductDataColumnEnum column = m_model->column(index.column());
    const QRect cell = m_view->visualRect(index);
    // A text its cell cuts short (a label row's title too) shows whole.
    const QString cut = m_delegate->cutText(row, column, cell);
    if (!m_model->productAt(row)) {
        if (cut.isEmpty())
            return false;
        PlainLabel::showToolTip(globalPos, cut, m_view->viewport());
        return true;
    }
    QString text;
    if (column == ProductDataColumnEnum::partcode) {
        using B = PriceTableDelegate::PartCodeButton;
        const ProductLocalModelV2 *product = m_model->productAt(row);
        if (m_delegate->showsPartCodeButton(row, B::like)
            && PriceTableDelegate::partCodeButtonRect(cell, B::like, m_view->layoutDirection()).contains(pos))
            text = m_state.favourites.contains(product->modelId) ? Tr::constantUnlike() : Tr::buttonLike();
        else if (m_delegate->showsPartCodeButton(row, B::pin)
                 && PriceTableDelegate::partCodeButtonRect(cell, B::pin, m_view->layoutDirection()).contains(pos))
            text = m_model->kind(row) == PriceTableModel::RowKind::pinned ? Tr::constantUnpin() : Tr::constantPin();
        else if (m_delegate->showsPartCodeButton(row, B::copy)
                 && PriceTableDelegate::partCodeButtonRect(cell, B::copy, m_view->layoutDirection()).contains(pos))
            text = Tr::buttonCopy();
        else
            text = cut;
    } else {
        // Stock figures tell their story in a card.
        hideTooltipCard();
        // No card is made for a cell with nothing to tell, so columns without such details fall
        // through to the plain tooltip.
        PriceTableTooltipCard *card = PriceTableTooltipCard::create(m_delegate->stockCell(row, column), this);
        if (!card) {
            if (cut.isEmpty())
                return false;
            PlainLabel::showToolTip(globalPos, cut, m_view->viewport());
            return true;
        }
        // The card is a window of its own and would take the application's direction, not this
        // table's.
        card->setLayoutDirection(layoutDirection());
        // The shift of 20 keeps the card from opening under the pointer.
        card->move(globalPos + QPoint(0, 20));
        card->show();
        m_tooltipCard = card;
        return true;
    }
    if (text.isEmpty())
        return false;
    PlainLabel::showToolTip(globalPos, text, m_view->viewport());
    return true;
}

// Serves both viewports alike. Hover and leave events go on to the view after being used, while
// right presses, left releases and tooltips stop here, so that the view does not act on them as
// well.
bool ProductsListViewPPWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_frozenColumns || !m_frozenColumns->isViewport(watched))
        return QWidget::eventFilter(watched, event);
    const auto mainPos = [&](const QPoint &pos) { return m_frozenColumns->toMain(watched, pos); };
    switch (event->type()) {
    case QEvent::MouseMove:
        if (m_tooltipCard) {
            const QPoint at = mainPos(static_cast<QMouseEvent *>(event)->position().toPoint());
            // The card stays while the pointer moves inside the cell it was opened for and goes as
            // soon as another cell, or none, is under it.
            if (m_view->indexAt(at) != m_tooltipIndex)
                hideTooltipCard();
        }
        pointerMovedTo(mainPos(static_cast<QMouseEvent *>(event)->position().toPoint()));
        break;
    case QEvent::Leave:
        hideTooltipCard();
        pointerLeft();
        break;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            const QPoint pos = mainPos(mouse->position().toPoint());
            const QModelIndex index = m_view->indexAt(pos);
            if (index.isValid() && m_model->productAt(index.row()))
                openMenuAtPointer(index.row(), mouse->globalPosition().toPoint());
            // Consumed even over a label row or empty space, where no menu opens.
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            clickAt(mainPos(mouse->position().toPoint()));
            return true;
        }
        break;
    }
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        // Remembered before the tooltip is built, because the mouse-move case compares against it
        // to decide when the card has to go.
        m_tooltipIndex = m_view->indexAt(mainPos(help->pos()));
        if (!cellToolTip(mainPos(help->pos()), help->globalPos()))
            QToolTip::hideText();
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
