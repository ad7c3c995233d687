/*
 * Draws the filter button of the partner search and the side panel behind it. The chosen values
 * live in PartnerLocatorController: a drop-down in the panel writes changed filters there, and the
 * button's watch on them restyles the button, so the two widgets never talk to each other. The
 * panel's body is thrown away and rebuilt whenever the controller's partners future changes, and
 * once more when a pending future settles. A generation number ties each wait to the body that
 * started it, so a late wait can't rebuild over a newer body.
 */
#include "partner_locator_filters_widget.h"

#include "widgets/shared/flat_tool_button.h"

#include "widgets/base/plain_label.h"
#include "constants/app_fonts.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "controllers/partner_locator/partner_locator_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "presentations/partners_locator/partners_locator_home_page.h"
#include "presentations/partners_locator/partners_locator_style.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/custom/vd_multi_selection_drop_down_widget.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/widget_glow.h"
#include "core/shared_result_failure.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/shared/card_ground.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QTimer>
#include <cmath>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using FiltersChange =
    std::function<PartnerLocatorFiltersEntity(const PartnerLocatorFiltersEntity &, const QStringList &)>;

// One drop-down of the panel: choices is what the loaded partner list offers, chosen is what the
// filters hold now, and change returns a copy of the filters it is given with this one group
// replaced.
struct PartnerFilterGroup {
    QString label;
    QStringList choices;
    QStringList chosen;
    FiltersChange change;
};

// The order here is the order of the drop-downs in the panel. The lambdas take the filters as an
// argument rather than capturing chosen, which is only a snapshot from the time the body was
// built.
QList<PartnerFilterGroup> filterGroups(const PartnerLocatorFiltersRemoteModel &choices,
                                       const PartnerLocatorFiltersEntity &chosen)
{
    return {
        {Tr::constantCountries(), choices.countries, chosen.countries,
         [](const PartnerLocatorFiltersEntity &f, const QStringList &v) { return f.copyWith({.countries = v}); }},
        {Tr::constantRegions(), choices.regions, chosen.regions,
         [](const PartnerLocatorFiltersEntity &f, const QStringList &v) { return f.copyWith({.regions = v}); }},
        {Tr::constantPartnership(), choices.partnership, chosen.partnership,
         [](const PartnerLocatorFiltersEntity &f, const QStringList &v) { return f.copyWith({.partnership = v}); }},
        {Tr::constantExpertise(), choices.categoryIntersted, chosen.categoryIntersted,
         [](const PartnerLocatorFiltersEntity &f, const QStringList &v) {
             return f.copyWith({.categoryIntersted = v});
         }},
        {Tr::constantSpecializations(), choices.workSpecializations, chosen.workSpecializations,
         [](const PartnerLocatorFiltersEntity &f, const QStringList &v) {
             return f.copyWith({.workSpecializations = v});
         }},
    };
}

} // namespace

PartnersFiltersIconButton::PartnersFiltersIconButton(QWidget *parent) : QToolButton(parent)
{
    // refresh() selects the button by this name in its style sheet, so a new name here needs the
    // same change there or the red outline is lost.
    setObjectName(QStringLiteral("partnersFiltersButton"));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was, so a field being typed in keeps it.
    setFocusPolicy(Qt::NoFocus);
    // Apart from the timer inside refresh(), this watch is the one caller of refresh(), so the
    // whole look depends on it.
    Reactive::watch<PartnerLocatorFiltersEntity>(
        this, [] { return PartnerLocatorController::instance().filters(); },
        [this](const PartnerLocatorFiltersEntity &) { refresh(); });
}

// Works from the controller's filters, not from the button. With Gold and Silver chosen as
// partnership and Spain as country, the result is one line "Partnership: Gold, Silver" and one
// "Countries: Spain", with the labels in the current language. With nothing chosen it is just the
// label for filters.
QString PartnersFiltersIconButton::tooltipText()
{
    const PartnerLocatorFiltersEntity filters = PartnerLocatorController::instance().filters();
    if (!filters.isFiltering())
        return Tr::constantFilters();
    const std::pair<QString, QStringList> groups[] = {
        {Tr::constantPartnership(), filters.partnership},
        {Tr::constantSpecializations(), filters.workSpecializations},
        {Tr::constantExpertise(), filters.categoryIntersted},
        {Tr::constantRegions(), filters.regions},
        {Tr::constantCountries(), filters.countries},
    };
    QStringList lines;
    for (const auto &[label, values] : groups) {
        if (!values.isEmpty())
            lines << label + QStringLiteral(": ") + values.join(QStringLiteral(", "));
    }
    return lines.join(QLatin1Char('\n'));
}

WidgetGlow *PartnersFiltersIconButton::glow() const
{
    return m_glow;
}

// Builds the wrapping once; a later call finds m_glow and returns the same holder.
QWidget *PartnersFiltersIconButton::wrapInGlow()
{
    if (m_glow)
        return m_glow->parentWidget();
    // Two red rings pulse around the button while some filter value is chosen. They are drawn in
    // the holder, which leaves them room around the button.
    const int size = PartnersLocatorStyle::defaults().filterButton.button;
    WidgetGlowParams params;
    params.glowCount = 2;
    // Idle, the glow rests behind the button: transparent then, or it would lie on it as a red disc.
    params.glowColor = PartnerLocatorController::instance().filters().isFiltering() ? styles().colors().errorColor
                                                                                    : QColor(Qt::transparent);
    params.glowBorderRadius = size;
    params.durationMs = 800;
    params.startDelayMs = 300;
    params.animate = PartnerLocatorController::instance().filters().isFiltering();
    params.curve = QEasingCurve(QEasingCurve::InOutQuad);
    params.glowRadiusFactor = 0.3;
    // The holder takes over the button's present parent, so it has to be created before the button
    // is moved into the glow below, which changes that parent.
    auto *holder = new QWidget(parentWidget());
    holder->setObjectName(QStringLiteral("partnersFiltersGlowHolder"));
    // Margin on each side for the rings, rounded up so that a fraction of a pixel isn't cut off: a
    // button of 36 gives 36 * 0.3 * 2 / 2 = 10.8, so 11.
    const int room = int(std::ceil(size * params.glowRadiusFactor * params.glowCount / 2.0));
    auto *box = new QHBoxLayout(holder);
    box->setContentsMargins(room, room, room, room);
    m_glow = new WidgetGlow(nullptr, params, holder);
    m_glow->setObjectName(QStringLiteral("partnersFiltersGlow"));
    // Adding the button to this layout also makes it a child of the glow, which from then on owns
    // it.
    m_glow->layout()->addWidget(this);
    box->addWidget(m_glow);
    return holder;
}

// Sets icon, size, tooltip, outline and glow afresh from the filters, so it can run any number of
// times. The glow part is skipped until wrapInGlow() has been called.
void PartnersFiltersIconButton::refresh()
{
    const AppColors &colors = styles().colors();
    const bool filtering = PartnerLocatorController::instance().filters().isFiltering();
    const PartnersLocatorStyle &style = PartnersLocatorStyle::defaults();
    const int size = style.filterButton.button;
    const int glyph = style.filterButton.icon;
    setIcon(styles().icons().filter.icon(glyph, filtering ? colors.errorColor : colors.mutedTextColor));
    setIconSize(QSize(glyph, glyph));
    // The button is a square, so the border radius of half its side used below turns the outline
    // into a circle.
    setFixedSize(size, size);
    setProperty("filtering", filtering);
    setToolTip(PlainLabel::toolTip(tooltipText()));
    // While filtering: a red outline on a light red ground.
    setStyleSheet(filtering
                      ? QStringLiteral("QToolButton#partnersFiltersButton { border: 1px solid %1; border-radius: %2px; "
                                       "background: %3; }")
                            .arg(AppColors::toCss(colors.errorColor))
                            .arg(size / 2)
                            .arg(AppColors::toCss(AppColors::withOpacity(colors.errorColor, 0.1)))
                      : QString());
    if (!m_glow)
        return;
    // The colour is set before the animation starts, because an idle glow is transparent and its
    // rings would not be seen. On the way back the colour stays as it is until the rings have
    // shrunk.
    if (filtering)
        m_glow->setGlowColor(colors.errorColor);
    m_glow->setAnimate(filtering);
    if (filtering)
        return;
    // The rings shrink back in red; once they rest, the glow turns transparent.
    QTimer::singleShot(m_glow->params().durationMs, this, [this] {
        // The filters may have changed while the timer ran, so they are read again. If still
        // nothing is chosen and the rings rest, the glow turns transparent. Otherwise refresh()
        // decides anew: with a value chosen it leaves the glow red and running, and with rings
        // still moving it waits for another durationMs.
        if (m_glow && !PartnerLocatorController::instance().filters().isFiltering() && !m_glow->isRunning())
            m_glow->setGlowColor(Qt::transparent);
        else
            refresh();
    });
}

PartnerLocatorFiltersWidget::PartnerLocatorFiltersWidget(std::function<void()> onHide, QWidget *parent)
    : QWidget(parent), m_onHide(std::move(onHide))
{
    const PartnersLocatorStyle &style = PartnersLocatorStyle::defaults();
    setObjectName(QStringLiteral("PartnerLocatorFilters"));
    // Without this attribute Qt paints no style sheet background for a plain QWidget subclass.
    setAttribute(Qt::WA_StyledBackground, true);
    CardGround::fill(this, styles().colors().backgroundColor);
    setFixedWidth(style.filtersWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(style.filtersPadding);

    auto *header = new QHBoxLayout();
    auto *title = PlainLabel::make(Tr::constantFilters(), this);
    title->setFont(AppFonts::uiPixelFont(style.filtersTitleSize, 500));
    header->addWidget(title, 1);
    auto *reset = new VDTertiaryTextButton(Tr::constantReset(), this);
    reset->setObjectName(QStringLiteral("partnerFiltersReset"));
    reset->setOnPressed([this] { this->reset(); });
    header->addWidget(reset);
    QToolButton *close = FlatToolButton::close(this, QStringLiteral("partnerFiltersClose"), style.filtersCloseIconSize);
    // Close only reports the click through m_onHide; taking the panel away is up to whoever passed
    // the callback, and with an empty callback nothing happens.
    connect(close, &QToolButton::clicked, this, [this] {
        if (m_onHide)
            m_onHide();
    });
    header->addWidget(close);
    // A layout can't be given a fixed height, so the header row is put into a widget that can.
    auto *headerBox = new QWidget(this);
    headerBox->setFixedHeight(style.filtersHeaderHeight);
    headerBox->setLayout(header);
    column->addWidget(headerBox);

    auto *scroll = BareScrollArea::make(this);
    m_body = new QWidget(scroll);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(m_body);
    column->addWidget(scroll, 1);

    PartnerLocatorController &controller = PartnerLocatorController::instance();
    // Starts a load only when there is no future at all. One that is pending, finished or failed
    // is taken as it is, and a failed one is loaded again through the Retry button.
    if (!controller.partnersFuture())
        controller.reload();
    Reactive::watch<std::optional<PartnerLocatorController::PartnersFuture>>(
        this, [] { return PartnerLocatorController::instance().partnersFuture(); },
        [this](const std::optional<PartnerLocatorController::PartnersFuture> &) { rebuildBody(); });
    // Comes after setFixedWidth(), since place() computes the position from the panel's width.
    place();
}

// Does nothing without a parent. In a host 1000 wide, a panel of 300 goes to x = 700, or to x = 0
// under a right-to-left layout. Nothing in this class follows the host's size, so place() has to
// be called again after the host is resized.
void PartnerLocatorFiltersWidget::place()
{
    QWidget *host = parentWidget();
    if (!host)
        return;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    setGeometry(rtl ? 0 : host->width() - width(), 0, width(), host->height());
    // The panel lies over its siblings instead of sharing a layout with them, so it must be on top
    // of the stack to be seen.
    raise();
}

// The drop-downs are emptied by hand because the body is rebuilt only for a new partners future,
// not for changed filters. While the list is loading or has failed there are no drop-downs, and
// only the controller is reset.
void PartnerLocatorFiltersWidget::reset()
{
    PartnerLocatorController::instance().resetFilters();
    for (VDMultiSelectionDropDownWidget *dropDown : std::as_const(m_dropDowns))
        dropDown->setSelected({});
}

// Static and holding a QPointer, because the panel may be deleted while the wait is pending. The
// parameters are taken by value so that they live in the coroutine's frame; references could
// dangle after the first suspension.
QCoro::Task<void> PartnerLocatorFiltersWidget::rebuildWhenLoaded(QPointer<PartnerLocatorFiltersWidget> self,
                                                                 quint64 generation,
                                                                 PartnerLocatorController::PartnersFuture future)
{
    // A failed load is swallowed on purpose: rebuildBody() looks at the same future and shows the
    // failure itself.
    try {
        (void)co_await future.wait();
    } catch (...) {
    }
    // If a reload replaced the body while generation 3 was waiting, m_generation is now 4 and this
    // wait ends without touching anything.
    if (self && self->m_generation == generation)
        self->rebuildBody();
}

// Clears the body and fills it by the state of the future: none leaves it empty, a pending one
// starts a wait, a failed one shows the reason with Retry, and a finished one shows the
// drop-downs.
void PartnerLocatorFiltersWidget::rebuildBody()
{
    // Raised before the early returns, so that each rebuild, whatever it ends up showing, makes
    // the waits of earlier bodies void.
    const quint64 generation = ++m_generation;
    VDLayoutItems::clear(m_bodyLayout, VDLayoutItems::Widgets::deleteNow);
    // The listed drop-downs were deleted with the old body, so the list is emptied with them;
    // reset() would otherwise call into deleted widgets.
    m_dropDowns.clear();
    const std::optional<PartnerLocatorController::PartnersFuture> future =
        PartnerLocatorController::instance().partnersFuture();
    if (!future)
        return;
    if (!future->isFinished()) {
        auto *loading = PlainLabel::make(m_body);
        m_bodyLayout->addWidget(loading);
        m_bodyLayout->addStretch(1);
        launchDetached(rebuildWhenLoaded(QPointer<PartnerLocatorFiltersWidget>(this), generation, *future),
                       QStringLiteral("partner_locator_filters_widget"), QStringLiteral("wait"));
        return;
    }
    if (future->hasFailed()) {
        NoResultFoundWidget::Options options;
        options.imageSize = PartnersLocatorStyle::defaults().noPartnersImage;
        options.textSize = AppTypeScale::lead;
        options.message = PartnersLocatorHomePage::loadFailureText(finishedFailure(*future));
        m_bodyLayout->addSpacing(PartnersLocatorStyle::defaults().filtersFailureTop);
        m_bodyLayout->addWidget(new NoResultFoundWidget(options, m_body));
        auto *retry = new VDPrimaryTextButton(Tr::constantRetry(), m_body);
        retry->setObjectName(QStringLiteral("partnerFiltersRetry"));
        // Only asks for another load. The body changes through the constructor's watch on the
        // future, not from here.
        retry->setOnPressed([] { PartnerLocatorController::instance().reload(); });
        m_bodyLayout->addSpacing(PartnersLocatorStyle::defaults().filtersRetryGap);
        m_bodyLayout->addWidget(retry, 0, Qt::AlignHCenter);
        m_bodyLayout->addStretch(1);
        return;
    }
    const std::optional<PartnerLocatorRemoteModel> reply = future->valueIfReady();
    if (!reply)
        return;
    const PartnersLocatorStyle &style = PartnersLocatorStyle::defaults();
    // The chosen values are read from the controller at each build, so a panel opened again shows
    // the earlier choices.
    for (const PartnerFilterGroup &group :
         filterGroups(reply->filters, PartnerLocatorController::instance().filters())) {
        auto *label = PlainLabel::make(group.label, m_body);
        label->setFont(AppFonts::uiPixelFont(style.filterLabelSize, 500));
        m_bodyLayout->addWidget(label);
        // Copied because group refers into a temporary list that is gone after the loop, while the
        // callback lives as long as the drop-down.
        const FiltersChange change = group.change;
        auto *dropDown = new VDMultiSelectionDropDownWidget(
            Tr::constantSelect() + QLatin1Char(' ') + group.label, group.choices, group.chosen,
            [change](const QStringList &values) {
                // Starts from the filters as they are at this moment. With Spain chosen first and
                // Gold afterwards, the second change builds on filters that already hold Spain,
                // and both stay.
                PartnerLocatorController &controller = PartnerLocatorController::instance();
                controller.setFilters(change(controller.filters(), values));
            },
            style.filterDropDownWidth, m_body);
        m_dropDowns.append(dropDown);
        m_bodyLayout->addWidget(dropDown);
        m_bodyLayout->addSpacing(style.filterGap);
    }
    // Takes up the spare height, so the groups stay together at the top.
    m_bodyLayout->addStretch(1);
}
