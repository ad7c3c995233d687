/*
 * Slides a panel in over a window and shows one subject's analysis in it: a header, optional tabs
 * and a scrolled column of blocks. The opener passes Options, whose source callbacks supply the
 * subject and its result; it constructs the panel, then calls start(). Each new result passes
 * through onResultReplaced, which shows the loading body and launches showResult; that task waits,
 * then shows blocks, an empty note or a failure with Retry. The header is rebuilt by updateHeader
 * from m_body, m_data and the controllers, so those change first. Filters, tile measures and last
 * choices sit in static variables that outlive the panel.
 */
#include "customer_analysis_panel_widget.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/analysis/analysis_controller.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "data/models/entities/analysis/customer_analysis_global_variables_data_entity.h"
#include "functions/analysis/analysis_figures.h"
#include "functions/failure_reason.h"
#include "l10n/text_accessors.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/shared/vd_value.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/vd_secondary_tabbar_widget.h"
#include "widgets/base/vd_shadow_style.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/shared/card_ground.h"
#include "widgets/shared/order/customer_logs_tab_widget.h"
#include "widgets/shared/order/customer_orders_list_tab_widget.h"
#include "widgets/shared/order/customer_panel_link_label.h"
#include "widgets/shared/widgets/customer_analysis_shared_global_model.h"
#include "widgets/shared/widgets/customer_analysis_single_data_analytics_loader_widget.h"
#include "widgets/shared/widgets/customer_analysis_single_data_analytics_widget.h"
#include "widgets/shared/widgets/customer_analysis_toggler_widget.h"
#include "widgets/shared/widgets/graph_analysis_date_filter_panel.h"
#include "widgets/shared/widgets/graph_analysis_date_filter_widget.h"

#include <QApplication>
#include <QCoroTimer>
#include <QEvent>
#include <QGraphicsEffect>
#include <QHideEvent>
#include <QMoveEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>

#include <utility>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <chrono>

namespace {

// The gap kept to the window's top and bottom edges and to the side the panel is docked at.
constexpr int kPanelInset = 10;
// panelWidth holds the width between these two, and the minimum wins over the window: a window 600
// wide still gets a panel of 650.
constexpr int kPanelMinWidth = 650;
constexpr int kPanelMaxWidth = 1000;
// How far towards its own window edge the panel stands when the slide begins.
constexpr int kPanelSlideDistance = 30;
constexpr int kPanelLoaderBlocks = 3;
constexpr int kPanelBlockGap = 60;
constexpr int kPanelFilterCompactWidth = 700;
constexpr int kPanelContactCompactWidth = 700;
// The header's placeholders while the analysis loads.
constexpr QSize kPanelTotalLoaderSize(200, 22);
// The same size as the real flag's holder in buildActionsRow, so the row does not jump when the
// flag takes over.
constexpr QSize kPanelFlagLoaderSize(32, 22);
constexpr QSize kPanelCountryLoaderSize(220, 22);
constexpr int kPanelButtonLoaderHeight = 34;
constexpr int kPanelButtonLoaderWidths[] = {150, 108, 108};
constexpr QSize kPanelFilterLoaderSize(100, 34);
// Must match panelIconButton's size for the arrows: a 24 px icon plus 14 gives 38.
constexpr QSize kPanelArrowLoaderSize(38, 38);

// A pill-shaped shimmering bar of that size.
VDShimmerBox *panelLoaderPill(QSize size, QWidget *parent)
{
    // A radius of half the height rounds the ends fully; a square size, such as 38 by 38, becomes
    // a circle.
    auto *pill = new VDShimmerBox(size.height() / 2.0, parent);
    pill->setFixedSize(size);
    return pill;
}
// Both times drive the animation in playSlide; the second is also how long slideOut waits, so the
// wait and the movement end together.
constexpr auto kPanelSlideInTime = std::chrono::milliseconds(200);
constexpr auto kPanelSlideOutTime = std::chrono::milliseconds(140);

QLabel *panelLabel(const QString &text, const QColor &color, int pixelSize, int weight, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    label->setFont(AppTextStyle{color, weight, double(pixelSize)}.font());
    VDKitPalette::setTextColor(label, color);
    // The text can be marked with the mouse, so a total or a date range can be copied.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

VDTertiaryTextButton *panelIconButton(const QString &glyph, int size, const QString &tooltip, QWidget *parent)
{
    auto *button = new VDTertiaryTextButton(QString(), parent);
    button->setIconGlyph(glyph);
    button->setIconSize(size);
    // 7 px of room on each side of the icon; the arrows' loader circles are sized to the result.
    button->setFixedSize(size + 14, size + 14);
    // The icon takes its colour from here; a disabled arrow is muted.
    button->setColorProperty([](const VDButtonState &state) {
        return !state.enabled ? styles().colors().mutedTextColor : styles().colors().textColor;
    });
    if (!tooltip.isEmpty())
        button->setTooltipText(tooltip);
    return button;
}

} // namespace

// The share of the window's width, held within the two limits. With a share of 0.5, a window 1600
// wide gives 800, one of 3000 gives 1000 instead of 1500, and one of 1000 gives 650 instead of
// 500.
qreal CustomerAnalysisPanelWidget::panelWidth(int windowWidth, double share)
{
    return qMax(qreal(kPanelMinWidth), qMin(windowWidth * share, qreal(kPanelMaxWidth)));
}

QString CustomerAnalysisPanelWidget::failureMessage(const QString &title, const std::exception_ptr &error)
{
    // A refusal is the back-end's own word, on the second line; any other failure gets the tip.
    const FailureReason reason = FailureReason::of(error);
    if (reason.kind == FailureReason::Kind::refusal)
        return title + QStringLiteral(".\n") + reason.message;
    return title + QStringLiteral(".\n") + Tr::constantTip() + QStringLiteral(": ")
           + Tr::constantPleaseCheckYourInternetConnectionIsStable() + QStringLiteral(" & ") + Tr::constantRetry()
           + QLatin1Char('.');
}

// The panel's resting place, without the slide's offset. In a 1600 by 900 window with a share of
// 0.5 the panel is 800 by 880, at x = 10 on the left or x = 1600 - 10 - 800 = 790 on the right. A
// window lower than 20 gives height 0, not a negative one.
QRect CustomerAnalysisPanelWidget::placement(QSize window, bool quoteTool, bool rtl, double share)
{
    const int width = qRound(panelWidth(window.width(), share));
    // The quote tool docks left and the other sections right; a right-to-left layout swaps the
    // two.
    const bool atLeft = quoteTool != rtl;
    const int x = atLeft ? kPanelInset : window.width() - kPanelInset - width;
    return {x, kPanelInset, width, qMax(0, window.height() - 2 * kPanelInset)};
}

// The order of the build calls matters: buildTabs places the scroll area that buildBlocks makes,
// and the header's widgets must exist before updateHeader can run. Nothing is loaded or animated
// here; start() does that.
CustomerAnalysisPanelWidget::CustomerAnalysisPanelWidget(Options options, QWidget *window)
    : QFrame(window), m_options(std::move(options)), m_window(window)
{
    const AppColors &colors = styles().colors();
    setObjectName(QStringLiteral("customerAnalysisPanel"));
    CardGround::fill(this, colors.backgroundColor);
    VDShadowStyle{20, 4, 0.25}.apply(this);
    // The side is settled once, so a later change of section does not make an open panel jump
    // across the window.
    m_quoteToolSide = RootController::instance().sideBarEnum() == SideBarEnum::quoteTool;
    setLayoutDirection(SettingsController::instance().isRtl() ? Qt::RightToLeft : Qt::LeftToRight);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 14, 14, 0);
    column->setSpacing(6);
    buildTopRow(column);
    buildActionsRow(column);
    buildBlocks();
    buildTabs(column);
    // Presentation mode switched while the panel is open: the total line and the tabs follow.
    (new CoalescedChangeWatch(this, [this] {
        followPresentationMode();
        updateHeader();
    }))->watch(SettingsController::instance().bindablePresentationMode());

    m_slide = new QVariantAnimation(this);
    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    // Turns the animation's 0 to 1 into the distance still to go: 30 at 0, 15 at 0.5, and 0 at 1,
    // where the panel rests.
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_slideOffset = int(kPanelSlideDistance * (1.0 - value.toDouble()));
        updateGeometry();
    });
    // Set before the first updateGeometry, so the panel waits at the slide's starting point and
    // does not flash at its resting place.
    m_slideOffset = kPanelSlideDistance;
    // The window's resize events reach eventFilter this way; the destructor takes the filter off
    // again.
    if (m_window)
        m_window->installEventFilter(this);
    updateGeometry();
}

void CustomerAnalysisPanelWidget::buildTopRow(QVBoxLayout *column)
{
    const AppColors &colors = styles().colors();
    auto *top = new QHBoxLayout();
    top->setSpacing(8);
    auto *titles = new QVBoxLayout();
    titles->setSpacing(2);
    // Title and total start empty; updateHeader writes both, and cuts a long name to the room
    // there is.
    m_title = new CustomerPanelLinkLabel(QString(), colors.textColor, 600, AppTypeScale::panelTitle, this);
    m_title->setObjectName(QStringLiteral("customerAnalysisPanelName"));
    m_title->setMinimumWidth(120);
    m_title->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    titles->addWidget(m_title);
    m_total = panelLabel(QString(), colors.textColor, 16, 500, this);
    m_total->setObjectName(QStringLiteral("customerAnalysisPanelTotal"));
    m_total->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    titles->addWidget(m_total);
    m_totalLoader = panelLoaderPill(kPanelTotalLoaderSize, this);
    m_totalLoader->setObjectName(QStringLiteral("customerAnalysisPanelTotalLoader"));
    // Loaders start hidden, and updateHeader shows them while the body is Body::loading.
    m_totalLoader->hide();
    titles->addWidget(m_totalLoader, 0, Qt::AlignLeading | Qt::AlignVCenter);
    top->addLayout(titles, 1);
    // Without history the arrows, their loaders and the long-press timer stay null; updateHeader,
    // showHistoryList and eventFilter test for that.
    if (m_options.showsHistory)
        buildHistoryArrows(top);
    const QString close = Tr::buttonTooltipCloseWithEsc();
    m_close = panelIconButton(styles().icons().close.glyph(), 26, close, this);
    m_close->setObjectName(QStringLiteral("customerAnalysisPanelClose"));
    m_close->setOnPressed([this] {
        // onClose may destroy the panel and this button with it, so it runs in the next turn of
        // the event loop, once the button's own handler has returned. With the panel as context
        // the call is dropped if the panel goes first.
        QTimer::singleShot(0, this, [this] {
            if (m_options.onClose)
                m_options.onClose();
        });
    });
    top->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(top);
}

// A short press steps through the shared history, a held one opens the list. Both end in a
// release, so m_longPressShown carries the difference from the timer to the button's handler.
void CustomerAnalysisPanelWidget::buildHistoryArrows(QHBoxLayout *top)
{
    m_back = panelIconButton(styles().icons().arrowLeft.glyph(), 24, QString(), this);
    // The release that ends a long press (the list is open) does not also step.
    m_back->setOnPressed([this] {
        // Reads the flag and clears it in one go: the release after a long press is swallowed
        // once, and the next press steps again.
        if (!std::exchange(m_longPressShown, false))
            OrdersAnalysisController::instance().goBackInOtherHistory();
    });
    // eventFilter starts and stops the long-press timer from this button's mouse events.
    m_back->installEventFilter(this);
    top->addWidget(m_back, 0, Qt::AlignTop);
    // While the analysis loads each arrow is a shimmering circle.
    m_backLoader = panelLoaderPill(kPanelArrowLoaderSize, this);
    m_backLoader->hide();
    top->addWidget(m_backLoader, 0, Qt::AlignTop);
    m_forward = panelIconButton(styles().icons().arrowRight.glyph(), 24, QString(), this);
    m_forward->setOnPressed([this] {
        if (!std::exchange(m_longPressShown, false))
            OrdersAnalysisController::instance().goForwardInOtherHistory();
    });
    m_forward->installEventFilter(this);
    // A long press on an arrow opens its list of the entries visited.
    m_longPress = new QTimer(this);
    // eventFilter starts it at the press and stops it at the release or when the pointer leaves,
    // so it fires when the arrow has been held for 500 ms.
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(500);
    connect(m_longPress, &QTimer::timeout, this, [this] {
        // Set before the list opens, because the release that follows must already find it.
        m_longPressShown = true;
        showHistoryList(m_longPressForward);
    });
    top->addWidget(m_forward, 0, Qt::AlignTop);
    m_forwardLoader = panelLoaderPill(kPanelArrowLoaderSize, this);
    m_forwardLoader->hide();
    top->addWidget(m_forwardLoader, 0, Qt::AlignTop);
}

void CustomerAnalysisPanelWidget::buildActionsRow(QVBoxLayout *column)
{
    const AppColors &colors = styles().colors();
    auto *actions = new QHBoxLayout();
    actions->setSpacing(10);
    // Either option brings the country. With neither, m_country and m_flagHolder stay null, and
    // updateContactRow returns at once.
    if (m_options.showsContact || m_options.showsHistory) {
        // The country: its flag and name open the country's order analysis.
        m_flagHolder = new QWidget(this);
        m_flagHolder->setFixedSize(32, 22);
        auto *flagBox = new QHBoxLayout(m_flagHolder);
        flagBox->setContentsMargins(0, 0, 0, 0);
        actions->addWidget(m_flagHolder);
        m_country = new CustomerPanelLinkLabel(QString(), colors.textColor, 400, AppTypeScale::control, this);
        m_country->setObjectName(QStringLiteral("customerAnalysisPanelCountry"));
        m_country->setMinimumWidth(40);
        actions->addWidget(m_country, 1);
    }
    // The Orders/Quotes switch stands before the "Contact" button.
    if (m_options.showsToggler) {
        m_toggler = new CustomerAnalysisTogglerWidget(this);
        actions->addWidget(m_toggler);
    }
    if (m_options.showsContact)
        buildContactRow(actions);
    // With no country label to take up the spare width, the stretch keeps the filter column at the
    // row's far end.
    if (!m_options.showsContact && !m_options.showsHistory)
        actions->addStretch(1);
    buildFilterColumn(actions);
    column->addLayout(actions);
}

// Adds the loading placeholder and the "Contact" button side by side; updateHeader shows the
// placeholder while loading and the button once the data holds a contact.
void CustomerAnalysisPanelWidget::buildContactRow(QHBoxLayout *actions)
{
    // While the analysis loads: a flag, the country's bar and the buttons' shapes.
    m_contactLoader = new QWidget(this);
    m_contactLoader->setObjectName(QStringLiteral("customerAnalysisPanelContactLoader"));
    auto *loaderRow = new QHBoxLayout(m_contactLoader);
    loaderRow->setContentsMargins(0, 0, 0, 0);
    loaderRow->setSpacing(6);
    auto *flag = new VDShimmerBox(2, m_contactLoader);
    flag->setFixedSize(kPanelFlagLoaderSize);
    loaderRow->addWidget(flag);
    auto *countryBar = panelLoaderPill(kPanelCountryLoaderSize, m_contactLoader);
    // panelLoaderPill fixed the size. Freeing the minimum again, with the full width as maximum,
    // lets the bar shrink in a narrow panel but not grow past 220.
    countryBar->setMinimumWidth(0);
    countryBar->setMaximumWidth(kPanelCountryLoaderSize.width());
    countryBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The width doubles as the stretch factor, so the bars share the available room in proportion
    // to their full sizes, 220 to 150 to 108 to 108.
    loaderRow->addWidget(countryBar, kPanelCountryLoaderSize.width());
    loaderRow->addSpacing(50);
    // The bars give way in a narrow panel.
    for (const int width : kPanelButtonLoaderWidths) {
        VDShimmerBox *pill = panelLoaderPill(QSize(width, kPanelButtonLoaderHeight), m_contactLoader);
        pill->setMinimumWidth(0);
        pill->setMaximumWidth(width);
        pill->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        loaderRow->addWidget(pill, width);
        loaderRow->addSpacing(2);
    }
    m_contactLoader->hide();
    actions->addWidget(m_contactLoader, 1);
    m_contactButton = new VDTertiaryTextButton(Tr::constantContact(), this);
    m_contactButton->setObjectName(QStringLiteral("customerAnalysisPanelContact"));
    m_contactButton->setIconGlyph(styles().icons().person.glyph());
    // The colour is looked up at each call, not captured once, so the button takes whatever the
    // styles hold then.
    m_contactButton->setColorProperty([](const VDButtonState &) { return styles().colors().accentColor; });
    m_contactButton->setOnPressed([this] { showContactCard(); });
    actions->addWidget(m_contactButton);
}

// Stacks the date filter over the text of the range it led to. The filter talks to the panel
// through callbacks alone; the filters themselves are kept by the orders or quotes controller.
void CustomerAnalysisPanelWidget::buildFilterColumn(QHBoxLayout *actions)
{
    const AppColors &colors = styles().colors();
    auto *filterColumn = new QVBoxLayout();
    filterColumn->setSpacing(4);
    GraphAnalysisDateFilterWidget::Inputs inputs;
    // The callbacks are handed to another object, so they hold a guarded pointer and do nothing
    // once the panel is gone.
    QPointer<CustomerAnalysisPanelWidget> guard(this);
    inputs.width = [guard] { return guard ? guard->width() : 0; };
    inputs.compactWidth = kPanelFilterCompactWidth;
    inputs.onChanged = [guard](const GraphAnalysisFiltersParamsEntity &value) {
        // Passes on real changes only. updateHeader writes the controller's filters into the
        // widget, and without this test a value reported back from there would be set on the
        // controller a second time.
        if (guard && !(guard->filters() == value))
            guard->setFilters(value);
    };
    m_filter = new GraphAnalysisDateFilterWidget(std::move(inputs), this);
    m_filter->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    filterColumn->addWidget(m_filter, 0, Qt::AlignRight);
    if (m_options.showsHistory) {
        // The drill-down's filter waits for its analysis behind a pill.
        m_filterLoader = panelLoaderPill(kPanelFilterLoaderSize, this);
        m_filterLoader->setObjectName(QStringLiteral("customerAnalysisPanelFilterLoader"));
        m_filterLoader->hide();
        filterColumn->addWidget(m_filterLoader, 0, Qt::AlignRight);
    }
    m_dateRange = panelLabel(QString(), colors.textColor, 14, 500, this);
    filterColumn->addWidget(m_dateRange, 0, Qt::AlignRight);
    actions->addLayout(filterColumn);
}

// Makes the scroll area and its empty column. The area has no place in a layout until buildTabs
// puts it in the panel's column or in the tab stack.
void CustomerAnalysisPanelWidget::buildBlocks()
{
    m_scroll = BareScrollArea::make(this, BareScrollArea::Trait::noSideways);
    m_blocks = new QWidget(m_scroll);
    m_blocks->setObjectName(QStringLiteral("customerAnalysisPanelBlocks"));
    m_blocksLayout = new QVBoxLayout(m_blocks);
    m_blocksLayout->setContentsMargins(0, 10, 6, 10);
    m_blocksLayout->setSpacing(kPanelBlockGap);
    m_scroll->setWidget(m_blocks);
}

CustomerAnalysisPanelWidget::~CustomerAnalysisPanelWidget()
{
    // Overlays go first: the history list is a child of the window, not of the panel, so it would
    // stay on screen otherwise. Both are guarded pointers, and deleting a null one does nothing.
    delete m_card.data();
    delete m_historyList.data();
    if (m_window)
        m_window->removeEventFilter(this);
    // The blocks' choices go with the panel; the section keeps its filters for the next panel.
    if (auto *viewState = ControllerRegistry::find<AnalysisController>(m_options.analysisTag))
        viewState->deleteController();
    CustomerAnalysisGlobalVariablesDataEntity::resetGlobalVariables();
    // Orders and quotes remember their filters apart, under the section's name; start() reads the
    // same entry when the next panel opens.
    auto &remembered = m_options.orderFilters ? CustomerAnalysisGlobalVariablesDataEntity::orderFilters
                                              : CustomerAnalysisGlobalVariablesDataEntity::quoteFilters;
    remembered.insert(filtersKey(), filters());
    // The Logs tiles' open state lives as long as the panel.
    if (m_options.orderFilters)
        CustomerLogsTabWidget::orderLogsExpanded.clear();
    else
        CustomerLogsTabWidget::quoteLogsExpanded.clear();
}

// This and the next few methods wrap the source's callbacks. Any of them may be unset, and each
// wrapper then gives a neutral answer: an empty name, no value, false, or no action. The rest of
// the class can call them without testing.
QString CustomerAnalysisPanelWidget::subjectName() const
{
    return m_options.source.subjectName ? m_options.source.subjectName() : QString();
}

std::optional<QString> CustomerAnalysisPanelWidget::subjectCustomerId() const
{
    return m_options.source.subjectCustomerId ? m_options.source.subjectCustomerId() : std::nullopt;
}

// The name the loaded data should carry; a source without its own rule falls back to the subject's
// name.
QString CustomerAnalysisPanelWidget::documentName(const CustomerAnalysisPanelData &data) const
{
    return m_options.source.documentName ? m_options.source.documentName(data) : subjectName();
}

std::optional<QString> CustomerAnalysisPanelWidget::documentCountry(const CustomerAnalysisPanelData &data) const
{
    return m_options.source.documentCountry ? m_options.source.documentCountry(data) : std::nullopt;
}

bool CustomerAnalysisPanelWidget::hasResult() const
{
    return m_options.source.hasResult && m_options.source.hasResult();
}

// Awaits the source's current result. A failure arrives as an exception out of co_await, and
// showResult catches it.
QCoro::Task<CustomerAnalysisPanelData> CustomerAnalysisPanelWidget::waitResult()
{
    if (!m_options.source.waitResult)
        co_return CustomerAnalysisPanelData{};
    co_return co_await m_options.source.waitResult();
}

void CustomerAnalysisPanelWidget::retry()
{
    if (m_options.source.retry)
        m_options.source.retry();
}

bool CustomerAnalysisPanelWidget::drillsDown() const
{
    return m_options.source.drillsDown && m_options.source.drillsDown();
}

void CustomerAnalysisPanelWidget::drillDown(const OrderOtherAnalysisTabParamsEntity &entry)
{
    if (m_options.source.drillDown)
        m_options.source.drillDown(entry);
}

// To be called once after construction. Subject and result are taken up at once, so header and
// body are filled before the deferred part restores the filters and starts the slide.
void CustomerAnalysisPanelWidget::start()
{
    if (m_options.registerHide) {
        QPointer<CustomerAnalysisPanelWidget> self(this);
        // Gives the opener a way to play the closing slide and wait for it. If the panel has gone
        // by then, the task ends at once.
        m_options.registerHide([self]() -> QCoro::Task<void> {
            if (self)
                co_await self->slideOut();
        });
    }
    // After the first frame: the section's last filters (else the defaults), then the slide-in.
    QTimer::singleShot(0, this, [this] {
        const auto &remembered = m_options.orderFilters ? CustomerAnalysisGlobalVariablesDataEntity::orderFilters
                                                        : CustomerAnalysisGlobalVariablesDataEntity::quoteFilters;
        const GraphAnalysisFiltersParamsEntity filters =
            remembered.value(filtersKey(), GraphAnalysisFiltersParamsEntity{});
        // Setting filters is skipped when they already match, so opening a panel does not touch
        // the controller needlessly. The member needs `this->` because the local variable hides
        // it.
        if (!(this->filters() == filters))
            setFilters(filters);
        // Read back from the controller, so the widget shows what is really in force.
        m_filter->setFilters(this->filters());
        playSlide(true);
    });
    onSubjectChanged();
    onResultReplaced();
}

// The key is the side-bar section at the moment of the call, so each section keeps filters of its
// own.
QString CustomerAnalysisPanelWidget::filtersKey() const
{
    return SideBarSections::name(RootController::instance().sideBarEnum());
}

// Looks the controller up and answers with the default filters when there is none. setFilters goes
// through instance() instead, as it needs a controller to write to.
GraphAnalysisFiltersParamsEntity CustomerAnalysisPanelWidget::filters() const
{
    if (m_options.orderFilters) {
        const auto *orders = ControllerRegistry::find<OrdersAnalysisController>();
        return orders ? orders->filters() : OrdersAnalysisController::defaultFilters;
    }
    const auto *quotes = ControllerRegistry::find<QuotesAnalysisController>();
    return quotes ? quotes->filters() : QuotesAnalysisController::defaultFilters;
}

void CustomerAnalysisPanelWidget::setFilters(const GraphAnalysisFiltersParamsEntity &filters)
{
    if (m_options.orderFilters)
        OrdersAnalysisController::instance().setFilters(filters);
    else
        QuotesAnalysisController::instance().setFilters(filters);
}

QWidget *CustomerAnalysisPanelWidget::closeButton() const
{
    return m_close;
}

QString CustomerAnalysisPanelWidget::titleText() const
{
    return m_title->text();
}

QString CustomerAnalysisPanelWidget::totalText() const
{
    return m_total->text();
}

QString CustomerAnalysisPanelWidget::dateRangeText() const
{
    return m_dateRange->text();
}

// m_failureMessage keeps its last text after a retry, so the body's state decides whether it still
// counts.
QString CustomerAnalysisPanelWidget::failureText() const
{
    return m_body == Body::failed ? m_failureMessage : QString();
}

void CustomerAnalysisPanelWidget::onSubjectChanged()
{
    updateHeader();
}

// The entry point for each new request, the first one included. It drops the old data and its
// card, then shows either an empty body or the loading one. The header is updated after showBody,
// because it reads m_body to choose between loaders and values.
void CustomerAnalysisPanelWidget::onResultReplaced()
{
    // Marks every earlier wait as stale. If a second request comes while the first is pending, the
    // first task holds 1 and the counter says 2, so its late result is thrown away.
    const quint64 generation = ++m_generation;
    m_data.reset();
    // The contact card was built from the data just dropped.
    delete m_card.data();
    // A new request measures the tiles afresh and forgets the list's last choice.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    // Orders and quotes have separate shared variables, and a panel clears those of its own kind
    // alone.
    if (m_options.orderFilters) {
        CustomerAnalysisGlobalVariablesDataEntity::ordersAspectRatio.clear();
        CustomerAnalysisGlobalVariablesDataEntity::orderShipmentsAspectRatio.clear();
        CustomerAnalysisGlobalVariablesDataEntity::lastSelectedOrder.reset();
    } else {
        CustomerAnalysisGlobalVariablesDataEntity::quotesAspectRatio.clear();
        CustomerAnalysisGlobalVariablesDataEntity::lastSelectedQuote.reset();
    }
    if (!hasResult()) {
        showBody(Body::none);
        updateHeader();
        return;
    }
    showBody(Body::loading);
    updateHeader();
    launchDetached(showResult(generation), QStringLiteral("CustomerAnalysisPanelWidget"), QStringLiteral("analysis"));
}

// Runs detached, so the panel may be destroyed or given a newer request during the wait. After the
// co_await no member may be touched until both have been ruled out.
QCoro::Task<void> CustomerAnalysisPanelWidget::showResult(quint64 generation)
{
    QPointer<CustomerAnalysisPanelWidget> self(this);
    std::optional<CustomerAnalysisPanelData> data;
    std::exception_ptr failure;
    try {
        // `data` stays empty if this throws, and that is how a failure is told from a result
        // further down.
        data = co_await waitResult();
    } catch (...) {
        // Kept for later, because a message may be shown only after the checks on the panel and
        // the generation.
        failure = std::current_exception();
    }
    // The global error handler has the failure already; a replaced analysis shows nothing here.
    if (!self || generation != self->m_generation)
        co_return;
    if (!data) {
        // Stored before showBody, which reads it for the failed body.
        m_failureMessage = failureMessage(m_options.failureTitle, failure);
        showBody(Body::failed);
        updateHeader();
        co_return;
    }
    // In place before the body and header are built, as updateHeader takes the total, the date
    // range and the contact from it.
    m_data = std::move(data);
    if (m_data->analysis.isEmpty())
        showBody(Body::empty);
    else
        showBlocks(*m_data);
    updateHeader();
}

// The one place that swaps the column's content and sets m_body. Each body ends with a stretch
// that keeps the content at the top, and showBlocks counts on that stretch being the last item.
void CustomerAnalysisPanelWidget::showBody(Body body)
{
    m_body = body;
    // Deletion is deferred because the Retry button lives in this column: when its press leads
    // straight back here, the button must outlast its own handler.
    VDLayoutItems::clear(m_blocksLayout, VDLayoutItems::Widgets::hideThenDeleteLater);
    // The old Retry button has just been cleared with the column; the failed case sets the new
    // one.
    m_retry = nullptr;
    const AppColors &colors = styles().colors();
    switch (body) {
    case Body::none:
    case Body::blocks: break;
    case Body::loading:
        // Placeholders stand in for the blocks, as the number to come is not known yet.
        for (int i = 0; i < kPanelLoaderBlocks; ++i)
            m_blocksLayout->addWidget(new CustomerAnalysisSingleDataAnalyticsLoaderWidget(m_blocks));
        break;
    case Body::empty: {
        NoResultFoundWidget::Options options;
        options.message = Tr::noResultFoundNoDataAvailable();
        m_blocksLayout->addWidget(new NoResultFoundWidget(options, m_blocks));
        break;
    }
    case Body::failed: {
        const QString retry = Tr::constantRetry();
        const QString message = m_failureMessage;
        NoResultFoundWidget::Options options;
        options.message = message;
        options.textSize = AppTypeScale::subtitle;
        auto *holder = new QWidget(m_blocks);
        auto *holderColumn = new QVBoxLayout(holder);
        holderColumn->addWidget(new NoResultFoundWidget(options, holder));
        holderColumn->addSpacing(50);
        auto *button = new VDPrimaryTextButton(retry, holder);
        button->setObjectName(QStringLiteral("customerAnalysisPanelRetry"));
        QPointer<CustomerAnalysisPanelWidget> self(this);
        button->setOnPressed([self] {
            if (self)
                self->retry();
        });
        holderColumn->addWidget(button, 0, Qt::AlignHCenter);
        m_retry = button;
        m_blocksLayout->addWidget(holder);
        Q_UNUSED(colors);
        break;
    }
    }
    m_blocksLayout->addStretch(1);
    // The stretch is an item without a widget, for which widget() gives null.
    for (int i = 0; i < m_blocksLayout->count(); ++i)
        if (QWidget *widget = m_blocksLayout->itemAt(i)->widget())
            widget->show();
}

// Builds one block per analysed dimension. Each block gets its data, its view state from the
// tagged AnalysisController and, where the source drills down, a tap handler.
void CustomerAnalysisPanelWidget::showBlocks(const CustomerAnalysisPanelData &data)
{
    showBody(Body::blocks);
    // A panel without an analysis tab builds no blocks.
    const bool analysisTab =
        m_options.tabs.isEmpty()
        || std::any_of(m_options.tabs.cbegin(), m_options.tabs.cend(), [](const Tab &tab) { return !tab.page; });
    if (!analysisTab)
        return;
    // Taken off so the blocks come before it, and put back after the loop. takeAt hands over the
    // item, so it must be deleted here.
    delete m_blocksLayout->takeAt(m_blocksLayout->count() - 1); // the stretch
    // A new analysis starts every block in its default view.
    if (auto *viewState = ControllerRegistry::find<AnalysisController>(m_options.analysisTag))
        viewState->deleteController();
    // Fetched after the old controller was dropped. Block i keeps its view state in entity i, so
    // the order of the dimensions ties the two together.
    AnalysisController &fresh = AnalysisController::instance(m_options.analysisTag);
    const bool drills = drillsDown();
    QPointer<CustomerAnalysisPanelWidget> self(this);
    for (int i = 0; i < data.analysis.size(); ++i) {
        const GraphAnalysisDataModel &dimension = data.analysis.at(i);
        CustomerAnalysisSingleDataAnalyticsWidget::Inputs inputs;
        inputs.analysisData = fresh.entityAt(i);
        inputs.graphData = dimension;
        inputs.customerName = documentName(data);
        inputs.customerCountry = documentCountry(data);
        // A dimension without a type gets no tap handler, as the drill-down entry needs the type
        // to say what was tapped.
        if (drills && dimension.type) {
            // Copied, because the tap comes later, when the data behind `dimension` may have been
            // replaced.
            const QString type = *dimension.type;
            inputs.onEntryTap = [self, type](std::optional<AnalysisGraphDataEntity> chart,
                                             std::optional<GraphAnalysisSingleObjectDataModel> row) {
                if (!self || (!chart && !row))
                    return;
                // The tap came from the chart or from the list; when both are given, the chart's
                // row wins.
                const GraphAnalysisSingleObjectDataModel picked = chart ? chart->row : *row;
                OrderOtherAnalysisTabParamsEntity entry;
                entry.id = picked.id;
                // A blank title would leave a blank line in the header and the history list, so a
                // dash stands in; the id still tells the entry apart.
                entry.name = picked.title.trimmed().isEmpty() ? QStringLiteral("\u2013") : picked.title;
                entry.country = picked.customerCountry;
                entry.customerType = picked.customerType;
                entry.type = type;
                self->drillDown(entry);
            };
        }
        auto *block = new CustomerAnalysisSingleDataAnalyticsWidget(std::move(inputs), m_blocks);
        block->setDateRangeText(data.dateRangeText);
        m_blocksLayout->addWidget(block);
        block->show();
    }
    m_blocksLayout->addStretch(1);
}

// Works out the whole header anew from the present state, so it can be called after any change:
// subject, result, presentation mode or window size. It keeps no state of its own about what was
// shown before.
void CustomerAnalysisPanelWidget::updateHeader()
{
    const QString name = subjectName().trimmed();
    // Leaves 220 px for what stands beside the title: a panel 800 wide gives the name 580. The
    // tooltip keeps the full name.
    m_title->setText(m_title->fontMetrics().elidedText(name, Qt::ElideRight, qMax(120, width() - 220)));
    m_title->setToolTip(PlainLabel::toolTip(name));
    const bool links = m_options.source.linksSubject && m_options.source.linksSubject();
    if (links && m_options.source.subjectEntry && !name.isEmpty()) {
        const auto entryOf = m_options.source.subjectEntry;
        // The entry is asked for at the press, not now, and the handler holds no pointer to the
        // panel. The history is reset first, so the subject becomes the start of a new one.
        m_title->setOnPressed([entryOf] {
            if (const std::optional<OrderOtherAnalysisTabParamsEntity> entry = entryOf()) {
                OrdersAnalysisController &orders = OrdersAnalysisController::instance();
                orders.resetHistory();
                orders.openOtherTabEntry(*entry);
            }
        });
    } else {
        m_title->setOnPressed({});
    }
    updateContactRow();
    const bool presentation = SettingsController::instance().presentationMode();
    const bool pending = m_body == Body::loading;
    // The total is left out in presentation mode, and its loader with it, so no gap or shimmer
    // hints at a figure.
    m_total->setVisible(!presentation && m_data.has_value());
    m_total->setText(m_data ? AnalysisFigures::valueText(m_data->total.value_or(0)) : QString());
    m_totalLoader->setVisible(!presentation && pending);
    if (m_contactLoader) {
        m_contactLoader->setVisible(pending);
        // Must follow updateContactRow, which sets the visibility of the same two widgets; here
        // the placeholder takes their place while loading.
        if (pending) {
            m_flagHolder->hide();
            m_country->hide();
        }
        if (m_toggler)
            m_toggler->setVisible(!pending);
    }
    m_dateRange->setText(m_data && m_data->dateRangeText ? *m_data->dateRangeText : QString());
    m_dateRange->setVisible(!m_dateRange->text().isEmpty());
    // After a failure the filter is hidden. While loading it gives way only in a panel that has a
    // pill for it; a panel without history keeps the filter usable.
    m_filter->setVisible(m_body != Body::failed && !(m_filterLoader && pending));
    if (m_filterLoader)
        m_filterLoader->setVisible(pending);
    // Takes over filters changed elsewhere, and leaves the widget alone when it already shows
    // them.
    if (!(m_filter->filters() == filters()))
        m_filter->setFilters(filters());
    if (m_contactButton) {
        m_contactButton->setVisible(m_data && m_data->contact);
        // In the quote tool and the CRM a narrow panel keeps the icon alone.
        const SideBarEnum section = RootController::instance().sideBarEnum();
        // The limit itself counts as narrow: 700 gives the icon alone, 701 the caption too. The
        // caption then moves to the tooltip, so the button still says what it is.
        const bool compact =
            (section == SideBarEnum::quoteTool || section == SideBarEnum::crm) && width() <= kPanelContactCompactWidth;
        m_contactButton->setText(compact ? QString() : Tr::constantContact());
        m_contactButton->setTooltipText(compact ? Tr::constantContact() : QString());
    }
    if (m_back) {
        const OrdersAnalysisController &orders = OrdersAnalysisController::instance();
        const int index = orders.historyIndex();
        const qsizetype length = orders.history().size();
        // Positions count from 0. In a history of three, index 0 allows forward alone, 1 allows
        // both and 2 back alone; an empty history disables both arrows.
        m_back->setEnabled(length > 0 && index > 0);
        m_back->setTooltipText(m_back->isEnabled() ? Tr::buttonBack() : QString());
        m_forward->setEnabled(length > 0 && index < length - 1);
        m_forward->setTooltipText(m_forward->isEnabled() ? Tr::constantForward() : QString());
        m_back->setVisible(m_body != Body::failed && !pending);
        m_forward->setVisible(m_body != Body::failed && !pending);
        for (QWidget *loader : {m_backLoader, m_forwardLoader})
            loader->setVisible(pending);
    }
}

// One card at a time: m_card turns null by itself once the card is destroyed, and the next press
// can open another.
void CustomerAnalysisPanelWidget::showContactCard()
{
    if (m_card || !m_data || !m_data->contact || !m_contactButton)
        return;
    QPointer<CustomerAnalysisPanelWidget> self(this);
    m_card = CustomerAnalysisSharedGlobalModel::buildOverlayWidget(
        [self] {
            // Deferred, since the call to close may come from within the card itself.
            if (self && self->m_card)
                self->m_card->deleteLater();
        },
        m_contactButton, subjectCustomerId(), *m_data->contact);
}

// Puts the panel at its resting place plus the slide's offset. It hides QWidget's function of the
// same name, which merely tells a layout that the size hint changed, so a call inside this class
// moves the panel.
void CustomerAnalysisPanelWidget::updateGeometry()
{
    if (!m_window)
        return;
    const bool rtl = SettingsController::instance().isRtl();
    QRect rect = placement(m_window->size(), m_quoteToolSide, rtl, m_options.widthShare);
    const bool atLeft = m_quoteToolSide != rtl;
    // The offset pushes towards the nearer window edge. A left panel starts at 10 - 30 = -20 and
    // ends at 10; a right one resting at 790 starts at 820.
    rect.translate(atLeft ? -m_slideOffset : m_slideOffset, 0);
    setGeometry(rect);
}

void CustomerAnalysisPanelWidget::playSlide(bool in)
{
    // Stopped first so that start() begins a whole new run: from 0 when sliding in, from 1 when
    // sliding out, even if the other slide was not finished.
    m_slide->stop();
    m_slide->setDirection(in ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    m_slide->setDuration(int((in ? kPanelSlideInTime : kPanelSlideOutTime).count()));
    m_slide->start();
}

// Plays the slide and returns when its time is over; it neither hides nor deletes the panel, which
// is left to the caller. Nothing of the panel is used after the wait, so it may go in the
// meantime.
QCoro::Task<void> CustomerAnalysisPanelWidget::slideOut()
{
    QPointer<CustomerAnalysisPanelWidget> self(this);
    playSlide(false);
    co_await QCoro::sleepFor(kPanelSlideOutTime);
    Q_UNUSED(self);
}

// Watches the window for resizing and the two arrows for long presses. It reads the events without
// consuming them, so the buttons still handle their own presses.
bool CustomerAnalysisPanelWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (m_longPress && (watched == m_back || watched == m_forward)) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_longPressForward = watched == m_forward;
            // A flag left over from a long press whose release never reached the button's handler
            // would swallow this press, so each press starts clean.
            m_longPressShown = false;
            m_longPress->start();
        } else if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::Leave) {
            m_longPress->stop();
        }
    }
    if (watched == m_window && event->type() == QEvent::Resize) {
        // Geometry goes first: the header cuts the name and picks the compact button by the
        // panel's new width.
        updateGeometry();
        updateHeader();
    }
    return QFrame::eventFilter(watched, event);
}

// The shadow is drawn outside the panel's own rectangle, so the parent has to repaint the area
// around the old position or a trail would stay behind the slide.
void CustomerAnalysisPanelWidget::moveEvent(QMoveEvent *event)
{
    QFrame::moveEvent(event);
    repaintShadowAround(QRect(event->oldPos(), size()));
}

void CustomerAnalysisPanelWidget::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    repaintShadowAround(geometry());
}

// Asks the effect how far it reaches around the rectangle and rounds that outwards to whole
// pixels, so no thin edge is left. Without a parent or an effect there is nothing to repaint.
void CustomerAnalysisPanelWidget::repaintShadowAround(const QRect &rect)
{
    QWidget *parent = parentWidget();
    if (!parent || !graphicsEffect())
        return;
    parent->update(graphicsEffect()->boundingRectFor(QRectF(rect)).toAlignedRect());
}

// With no tabs the scroll area goes straight into the column, and m_tabs, m_tabBar and m_stack
// stay null, which the other tab methods test for.
void CustomerAnalysisPanelWidget::buildTabs(QVBoxLayout *column)
{
    if (m_options.tabs.isEmpty()) {
        column->addWidget(m_scroll, 1);
        return;
    }
    const int count = int(m_options.tabs.size());
    // A remembered tab may come from a panel with more tabs, so it is held in range: 5 with three
    // tabs gives 2, and -1 gives 0.
    const int initial = m_options.rememberedTab ? qBound(0, *m_options.rememberedTab, count - 1) : 0;
    m_tabs = new VDTabController(count, initial, this);
    QStringList labels;
    for (const Tab &tab : std::as_const(m_options.tabs))
        labels << tab.label;
    QPointer<CustomerAnalysisPanelWidget> self(this);
    auto *bar = new VDSecondaryTabbarWidget(
        labels, m_tabs,
        [self](int index) {
            if (self)
                self->selectTab(index);
        },
        this);
    bar->setObjectName(QStringLiteral("customerAnalysisPanelTabs"));
    m_tabBar = bar;
    column->addWidget(bar);
    column->addWidget(new VDHorizontalDividerWidget(this));
    m_stack = new QStackedWidget(this);
    for (int i = 0; i < count; ++i) {
        // m_pages and the stack share their indexes. A null page means "not made yet", and a
        // placeholder holds its slot in the stack.
        m_pages.append(nullptr);
        // The analysis blocks are the one page made at once; the others when first shown.
        if (!m_options.tabs.at(i).page) {
            m_pages[i] = m_scroll;
            m_stack->addWidget(m_scroll);
        } else {
            auto *placeholder = new QWidget(m_stack);
            m_stack->addWidget(placeholder);
        }
    }
    // Every tab brought a page of its own, so nothing lays the scroll area out; as a visible child
    // it would lie over the panel's corner.
    if (m_stack->indexOf(m_scroll) < 0)
        m_scroll->hide();
    column->addWidget(m_stack, 1);
    // The first tab is shown before presentation mode is looked at, so that followPresentationMode
    // has a tab to return to.
    showTab(initial);
    followPresentationMode();
}

// In presentation mode the tab bar is hidden and the analysis tab forced, if the options ask for
// it. Leaving the mode brings the earlier tab back: with tab 2 open and the analysis at 0,
// switching on shows 0 and switching off shows 2 again. It uses showTab, not selectTab, so the
// remembered choice is not overwritten.
void CustomerAnalysisPanelWidget::followPresentationMode()
{
    if (!m_options.presentationShowsAnalysis || !m_tabBar)
        return;
    int analysis = -1;
    for (int i = 0; i < m_options.tabs.size(); ++i)
        if (!m_options.tabs.at(i).page)
            analysis = i;
    if (analysis < 0)
        return;
    const bool on = SettingsController::instance().presentationMode();
    if (!VDValue::replaced(m_presentationShown, on))
        return;
    if (on) {
        // Must be read before showTab changes the current tab.
        m_tabBeforePresentation = currentTab();
        m_tabBar->hide();
        showTab(analysis);
        return;
    }
    m_tabBar->show();
    showTab(m_tabBeforePresentation >= 0 ? m_tabBeforePresentation : analysis);
}

// Brings a tab to the front and makes its page on the first visit. It records no choice and
// restarts nothing; selectTab does that for a choice on the tab bar.
void CustomerAnalysisPanelWidget::showTab(int index)
{
    if (!m_stack || index < 0 || index >= m_pages.size())
        return;
    if (!m_pages.at(index)) {
        QWidget *page = m_options.tabs.at(index).page(m_stack);
        QWidget *placeholder = m_stack->widget(index);
        // Inserting the page at `index` pushes the placeholder to index + 1, and removing that
        // restores the numbering of the tabs behind it. removeWidget does not delete, so the
        // placeholder is deleted by hand.
        m_stack->insertWidget(index, page);
        m_stack->removeWidget(placeholder);
        delete placeholder;
        m_pages[index] = page;
    }
    m_tabs->setIndex(index);
    m_stack->setCurrentIndex(index);
}

// Handles a choice on the tab bar. All comparisons with currentTab() stand before showTab, which
// changes it.
void CustomerAnalysisPanelWidget::selectTab(int index)
{
    if (!m_stack || index < 0 || index >= m_pages.size())
        return;
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    if (m_options.rememberedTab)
        *m_options.rememberedTab = index;
    if (index != currentTab())
        CustomerOrdersListTabWidget::forgetReturnToShipments();
    // A page shown again starts afresh from the stored analysis.
    const bool again = index != currentTab() && m_pages.at(index) && m_pages.at(index) != m_scroll;
    showTab(index);
    // Found by name at run time, so a page needs `restart` as a slot or an invokable method;
    // leaving it out gives a run-time warning, not a compile error. The direct call finishes
    // before this method returns.
    if (again)
        QMetaObject::invokeMethod(m_pages.at(index), "restart", Qt::DirectConnection);
}

int CustomerAnalysisPanelWidget::currentTab() const
{
    return m_stack ? m_stack->currentIndex() : -1;
}

// Gives null for an index out of range and also for a tab not visited yet, whose page has not been
// made.
QWidget *CustomerAnalysisPanelWidget::tabPage(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index).data() : nullptr;
}

// Fills the flag and the country name and decides whether they are links. updateHeader calls it
// each time, so the flag is rebuilt only when a different country is to be shown.
void CustomerAnalysisPanelWidget::updateContactRow()
{
    if (!m_country)
        return;
    // The drill-down shows its entry's country whatever its analysis does; a customer panel the
    // contact's, once loaded.
    const bool step = m_options.showsHistory;
    const std::optional<QString> country =
        step ? (m_options.source.subjectCountry ? m_options.source.subjectCountry() : std::nullopt)
        : m_data && m_data->contact ? m_data->contact->country
                                    : std::nullopt;
    const QString name = country.value_or(QString()).trimmed();
    // The drill-down hides the pair when it has no country name; a customer panel shows it as soon
    // as there is a contact.
    const bool shown = step ? !name.isEmpty() : m_data && m_data->contact;
    m_flagHolder->setVisible(shown);
    m_country->setVisible(shown);
    const bool links = !name.isEmpty() && (step || (m_options.source.linksSubject && m_options.source.linksSubject()));
    // From the drill-down a step of its history; from a customer panel a new drill-down.
    const auto open = [name, step] {
        OrderOtherAnalysisTabParamsEntity entry;
        entry.id = name;
        entry.name = name;
        entry.type = QStringLiteral("country");
        OrdersAnalysisController &orders = OrdersAnalysisController::instance();
        if (!step)
            orders.resetHistory();
        orders.openOtherTabEntry(entry);
    };
    m_country->setText(m_country->fontMetrics().elidedText(name, Qt::ElideRight, qMax(40, m_country->width())));
    m_country->setToolTip(PlainLabel::toolTip(name));
    // An empty function takes an earlier link away again when the country is missing or links are
    // off.
    m_country->setOnPressed(links ? std::function<void()>(open) : std::function<void()>());
    if (!shown || name == m_flagCountry)
        return;
    // Noted only when a flag is built, so a country that is hidden during loading and then comes
    // back unchanged keeps its flag widget.
    m_flagCountry = name;
    delete m_flag;
    VDCountryFlagViewerParams params;
    params.size = {32, 22, 4};
    params.country = name;
    if (links)
        params.onTap = open;
    m_flag = new VDCountryFlagViewerWidget(params, m_flagHolder);
    m_flagHolder->layout()->addWidget(m_flag);
    m_flag->show();
}

QWidget *CustomerAnalysisPanelWidget::backButton() const
{
    return m_back;
}

QWidget *CustomerAnalysisPanelWidget::forwardButton() const
{
    return m_forward;
}

// The history positions the list offers, nearest first. At index 2 of 5, forward gives 3, 4 and
// back gives 1, 0; at index 4 forward gives an empty list. For back, an index beyond the end is
// first cut to the length, so 7 of 5 starts at 4.
QList<int> CustomerAnalysisPanelWidget::historyListPositions(int index, int length, bool forward)
{
    QList<int> positions;
    if (forward)
        for (int i = index + 1; i < length; ++i)
            positions.append(i);
    else
        for (int i = qMin(index, length) - 1; i >= 0; --i)
            positions.append(i);
    return positions;
}

// Opens the list under the arrow that was held. Nothing happens while a list is open or when the
// panel has no arrows.
void CustomerAnalysisPanelWidget::showHistoryList(bool forward)
{
    if (m_historyList || !m_back || !window())
        return;
    const OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    // A copy of its own, so the positions worked out next stay valid for the loop below.
    const QList<OrderOtherAnalysisTabParamsEntity> history = orders.history();
    const QList<int> positions = historyListPositions(orders.historyIndex(), int(history.size()), forward);
    VDDropDownEntries entries;
    QPointer<CustomerAnalysisPanelWidget> self(this);
    for (int k = 0; k < positions.size(); ++k) {
        const OrderOtherAnalysisTabParamsEntity &entry = history.at(positions.at(k));
        VDDropDownTileDataEntity row;
        const QString name = entry.name.value_or(QString()).trimmed();
        row.title = name.isEmpty() ? QStringLiteral("\u2013") : name;
        // The list goes first; the move follows in the next turn, counted from the index then.
        row.onTap = [self, forward, k](const QVariant &) {
            if (self && self->m_historyList)
                self->m_historyList->deleteLater();
            // Tied to the application and not to the panel, so the step is carried out even if the
            // panel closes in between.
            QTimer::singleShot(0, qApp, [forward, k] {
                OrdersAnalysisController &current = OrdersAnalysisController::instance();
                // Row k is k + 1 steps away, as historyListPositions lists the nearest first. From
                // index 2, the second row (k = 1) leads to 2 + 2 = 4 forward or 2 - 2 = 0 back.
                current.goToHistory(current.historyIndex() + (forward ? k + 1 : -(k + 1)));
            });
        };
        entries.append(row);
    }
    QWidget *anchor = forward ? static_cast<QWidget *>(m_forward) : static_cast<QWidget *>(m_back);
    // A child of the whole window, so it can reach beyond the panel's edges; for that reason the
    // panel's destructor has to delete it.
    auto *layer = new VDDropDownMenuLayer(window(), entries, anchor, std::nullopt, [self] {
        if (self && self->m_historyList)
            self->m_historyList->deleteLater();
    });
    layer->setObjectName(QStringLiteral("customerAnalysisPanelHistoryList"));
    layer->show();
    layer->raise();
    m_historyList = layer;
}
