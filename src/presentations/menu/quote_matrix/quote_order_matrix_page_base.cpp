/*
 * Builds the frame of a matrix page and ties it to a shared filters holder. Most changes take one
 * path: a chip, the Reset button or a reload first changes the holder or drops cached results,
 * then inverts the holder's refresh flag, and the watch made in start() answers by rebuilding the
 * chips and rechecking Reset. Scrolling the first list, presentation mode and the access level
 * meet in updatePresentation(), which shows or hides the chip bar. The constructor calls no
 * virtual method; start() does, so a page calls it once its own bodies and state exist.
 */
#include "quote_order_matrix_page_base.h"

#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/quote_order_matrix/quote_order_matrix_filters_holder.h"
#include "controllers/settings/settings_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/quote_matrix/quote_matrix_texts.h"
#include "presentations/menu/quote_matrix/quote_order_matrix_page_style.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_chip_widget.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/vd_secondary_tabbar_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/search_bar/vd_in_page_search_bar_widget.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"
#include "widgets/shared/quote_order_filters/quote_order_in_page_search_bar_widget.h"
#include "widgets/base/widget_shortcut.h"
#include "widgets/base/shared/vd_value.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

QuoteOrderMatrixPageBase::QuoteOrderMatrixPageBase(QuoteOrderMatrixFiltersHolder &matrix, Config config,
                                                   QWidget *parent)
    : QWidget(parent), m_matrix(matrix), m_config(std::move(config))
{
    const AppColors &colors = styles().colors();
    // Comes before the search bar is built on the same holder, so the bar starts with a date
    // selection in place.
    m_matrix.ensureDateSelection();
    const QString pageName = SideBarSections::name(m_config.section);
    FiltersController::instance(pageName);

    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    auto *bar = new QWidget(this);
    m_headerRow = new QHBoxLayout(bar);
    m_headerRow->setContentsMargins(AppSpacing::panelPadding, AppSpacing::groupGap, AppSpacing::controlPadding,
                                    AppSpacing::gap);
    m_headerRow->setSpacing(AppSpacing::controlPadding);
    auto *title = PlainLabel::make(m_config.title, bar);
    title->setFont(AppTextStyle{colors.textColor, 600, AppTypeScale::pageTitle}.font());
    m_headerRow->addWidget(title);
    auto *refresh = new VDTertiaryTextButton(QString(), bar);
    refresh->setIconGlyph(styles().icons().refresh.glyph());
    refresh->setIconButtonSize(QuoteOrderMatrixPageStyle::defaults().refresh);
    refresh->setTooltipText(Tr::constantRefresh() + QStringLiteral(" (Ctrl+R)"));
    refresh->setOnPressed([this] { handlePageReload(); });
    m_headerRow->addWidget(refresh);
    m_headerRow->addStretch(1);
    QuoteOrderInPageSearchBarOptions options;
    options.pageLabel = m_config.title;
    options.pageName = pageName;
    options.parentFocusScope = this;
    // The search bar gets a binding to the page's own property rather than a copy of the number,
    // so it can follow each setTab(). The binding points into this object.
    options.tabIndex = QBindable<int>(&m_tabIndex);
    // The search bar hands back a function that closes its filter panel. It is kept for Escape;
    // until one is registered m_hideFilters is empty, which handleEscapePressed() checks.
    options.registerHideFilters = [this](std::function<void()> hide) { m_hideFilters = std::move(hide); };
    m_matrixBar = new QuoteOrderInPageSearchBarWidget(m_matrix, std::move(options), bar);
    m_matrixBar->setFocusSignal(QBindable<bool>(&m_focusSignal));
    m_searchBar = m_matrixBar->bar();
    m_searchBar->setToolTip(PlainLabel::toolTip(QStringLiteral("Ctrl+K")));
    m_headerRow->addWidget(m_matrixBar);
    column->addWidget(bar);

    const int tabCount = int(m_config.tabCaptions.size());
    // Starts at index 0, the same as m_tabIndex and the first body in the stack. From then on
    // setTab() keeps the three in step.
    m_tabController = new VDTabController(tabCount, 0, this);
    auto *tabRow = new QWidget(this);
    auto *tabs = new QHBoxLayout(tabRow);
    tabs->setContentsMargins(AppSpacing::controlPadding, 0, AppSpacing::panelPadding, 0);
    auto *tabBar = new VDSecondaryTabbarWidget(
        m_config.tabCaptions, m_tabController, [this](int i) { setTab(i); }, tabRow);
    tabs->addWidget(tabBar, 1);
    m_reset = new VDTertiaryTextButton(Tr::constantReset(), tabRow);
    m_reset->setColor(colors.errorColor);
    m_reset->setUnderlineOnHover(true);
    m_reset->setOnPressed([this] {
        // The filters are cleared before the flag is inverted, so whoever reacts to the refresh
        // reads the cleared state. That reaction also hides this button again through
        // updateReset().
        m_matrix.resetFilters();
        m_matrix.invertRefresh();
    });
    tabs->addWidget(m_reset);
    column->addWidget(tabRow);
    column->addWidget(new VDHorizontalDividerWidget(this));

    m_bodies = new QStackedWidget(this);
    m_firstTab = new QWidget(m_bodies);
    m_firstTabColumn = new QVBoxLayout(m_firstTab);
    VDLayoutItems::setTight(m_firstTabColumn);
    // Holds both the scrolling chips and the divider under them, so one setVisible() call removes
    // the two together and leaves no stray line above the list.
    m_chipRegion = new QWidget(m_firstTab);
    auto *chipColumn = new QVBoxLayout(m_chipRegion);
    chipColumn->setContentsMargins(0, 0, 0, 0);
    auto *chipScroll = new QScrollArea(m_chipRegion);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *chips = new QWidget(chipScroll);
    m_chipRow = new QHBoxLayout(chips);
    m_chipRow->setContentsMargins(AppSpacing::panelPadding, AppSpacing::gap, AppSpacing::panelPadding, AppSpacing::gap);
    m_chipRow->setSpacing(AppSpacing::controlPadding);
    chipScroll->setWidget(chips);
    chipScroll->setFixedHeight(QuoteOrderMatrixPageStyle::defaults().chipBarHeight);
    chipColumn->addWidget(chipScroll);
    chipColumn->addWidget(new VDHorizontalDividerWidget(m_chipRegion));
    m_firstTabColumn->addWidget(m_chipRegion);
    // The first body takes index 0 here. Bodies a page adds later take 1, 2 and so on, and must
    // follow the order of tabCaptions, since setTab() uses one index for both.
    m_bodies->addWidget(m_firstTab);
    column->addWidget(m_bodies, 1);

    WidgetShortcut::add(this, QKeySequence(Qt::CTRL | Qt::Key_R), [this] { handlePageReload(); });
    // The value itself means nothing; the change is the signal. A QProperty does not notify when
    // it is set to the value it already has, so setting true each time would work only for the
    // first key press.
    WidgetShortcut::add(this, QKeySequence(Qt::CTRL | Qt::Key_K), [this] { m_focusSignal = !m_focusSignal.value(); });
    WidgetShortcut::add(this, QKeySequence(Qt::Key_Escape), [this] { handleEscapePressed(); });
    // Qt's digit keys are consecutive, so i = 0 gives Ctrl+1 and three tabs give Ctrl+1 to Ctrl+3.
    // The limit of 9 matters because Key_1 + 9 is no longer a digit key.
    for (int i = 0; i < tabCount && i < 9; ++i)
        WidgetShortcut::add(this, QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)), [this, i] { setTab(i); });
    setFocusPolicy(Qt::StrongFocus);
}

// To be called once per page: a second call would add another set of watches and another panels
// host. A null scroll bar is allowed; onListScrolled() then never runs and the scroll rule keeps
// its initial "shown".
void QuoteOrderMatrixPageBase::start(QScrollBar *firstListScroll, int panels)
{
    m_firstListScroll = firstListScroll;
    if (m_firstListScroll)
        connect(m_firstListScroll, &QScrollBar::valueChanged, this, [this](int offset) { onListScrolled(offset); });
    (new CoalescedChangeWatch(this, [this] {
        rebuildChips();
        updateReset();
    }))->watch(m_matrix.bindableRefresh());
    (new CoalescedChangeWatch(this, [this] { updatePresentation(); }))
        ->watch(QBindable<bool>(SettingsController::instance().bindablePresentationMode()))
        .watch(AuthController::instance().bindableAccessLevel());
    // The watches answer later changes, so the first state is set by hand here.
    rebuildChips();
    updateReset();
    updatePresentation();
    // Only subjects chosen from now on open a panel.
    m_panels = new CustomerAnalysisPanelsHost(this, panels);
}

void QuoteOrderMatrixPageBase::addHeaderWidget(QWidget *widget)
{
    // The header's container is not kept as a member, so it is reached through the search bar,
    // which is its child.
    widget->setParent(m_matrixBar->parentWidget());
    m_headerRow->addWidget(widget);
}

QWidget *QuoteOrderMatrixPageBase::resetButton() const
{
    return m_reset;
}

// An index outside the stack is ignored. The check counts the bodies, not the captions, so a tab
// whose body has not been added yet cannot be chosen by key or click.
void QuoteOrderMatrixPageBase::setTab(int index)
{
    if (index < 0 || index >= m_bodies->count())
        return;
    m_tabIndex = index;
    m_tabController->setIndex(index);
    m_bodies->setCurrentIndex(index);
}

void QuoteOrderMatrixPageBase::handlePageReload()
{
    // The cached results must go before the refresh is inverted; the other way round, a view
    // reacting at once could read the old results again.
    reloadTab(m_tabIndex.value());
    m_matrix.invertRefresh();
}

void QuoteOrderMatrixPageBase::handleEscapePressed()
{
    if (m_hideFilters)
        m_hideFilters();
    // Null until start() has run, while the Escape shortcut exists from the constructor on.
    if (m_panels)
        launchDetached(m_panels->hideAll(), QStringLiteral("QuoteOrderMatrixPageBase"),
                       QStringLiteral("the analysis panels"));
}

void QuoteOrderMatrixPageBase::rebuildChips()
{
    VDLayoutItems::clear(m_chipRow, VDLayoutItems::Widgets::deleteNow);
    const std::optional<QString> selected = m_matrix.selectedStatus();
    for (const QuoteMatrixSubTabEntity &chip : m_config.chips()) {
        // The chip is captured by value because the list returned by chips() is gone once this
        // loop ends, while the tap comes later.
        const auto onTap = [this, chip] {
            m_matrix.setSelectedSubTab(chip);
            if (m_config.dropChipList)
                m_config.dropChipList();
            m_matrix.invertRefresh();
        };
        m_chipRow->addWidget(new VDChipWidget(chip.value == selected, onTap, chip.title, m_chipRow->parentWidget()));
    }
    m_chipRow->addStretch(1);
}

void QuoteOrderMatrixPageBase::updateReset()
{
    // A selected status counts as soon as the optional holds a value, whatever its text. Any one
    // of the three conditions is enough to show Reset.
    const bool active =
        m_matrix.filters().isFiltering() || m_matrix.filters().isFilteringDates() || m_matrix.selectedStatus();
    m_reset->setVisible(active);
}

void QuoteOrderMatrixPageBase::updatePresentation()
{
    // Both rules must agree: the page's own and the scroll direction's. An override that does not
    // call this version takes over the visibility of the chip bar.
    m_chipRegion->setVisible(chipsAllowed() && m_chipsShown);
}

// Scrolling down hides the chips and scrolling up shows them; an unchanged offset keeps the
// present state. Presentation mode and lists with little to scroll keep them shown. With a window
// 900 high the limit is 1000: a maximum of 800 leaves the chips alone, while with 1500 a move from
// 0 to 40 hides them and one from 40 to 30 brings them back.
void QuoteOrderMatrixPageBase::onListScrolled(int offset)
{
    bool shown = m_chipsShown;
    if (SettingsController::instance().presentationMode() || m_firstListScroll->maximum() <= window()->height() + 100)
        shown = true;
    else if (offset > m_lastOffset)
        shown = false;
    else if (offset < m_lastOffset)
        shown = true;
    // Stored on each call, also when the chips are forced to show, so the next comparison starts
    // from the latest position.
    m_lastOffset = offset;
    if (VDValue::replaced(m_chipsShown, shown)) {
        updatePresentation();
    }
}
