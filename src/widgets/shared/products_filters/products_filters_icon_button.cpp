/*
 * Lights the filter button while the current page has active facets and, on hover, opens a card
 * that lists them. Two watches follow the current page and its choices: one switches the active
 * state, the other refills an open card. Two single-shot timers handle hovering: entering the
 * button starts the one that opens the card, and leaving the button or the card starts the one
 * that may close it. Every route to closing goes through hideSummary(), except the destructor.
 */
#include "products_filters_icon_button.h"

#include "constants/app_colors.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/catalog/product_facet_selection.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/shared/products_filters/products_filters_look.h"
#include "widgets/shared/products_filters/products_filters_pill_wrap.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kSummaryCardWidth = 320;
constexpr int kSummaryCardRadius = 14;
constexpr int kSummaryCardElevation = 14;
// Height kept free of the card: its greatest height is the window's height less this, but at least
// 120.
constexpr int kSummaryWindowMargin = 300;
constexpr int kSummaryHoverMs = 500;
constexpr int kSummaryLeaveMs = 200;

// The switch has no default, so a compiler can warn when a new facet isn't handled. `distance`
// leaves through the break, which gives the function a return value on every path.
QString summaryFacetLabel(ProductFacetSelection::Facet facet)
{
    using F = ProductFacetSelection::Facet;
    switch (facet) {
    case F::type: return Tr::constantType();
    case F::series: return Tr::constantSeries();
    case F::poe: return QStringLiteral("Poe");
    case F::port: return QStringLiteral("Port");
    case F::powerBudget: return QStringLiteral("Power Budget");
    case F::speed: return QStringLiteral("Speed");
    case F::distance: break;
    }
    return QStringLiteral("Distance");
}

} // namespace

ProductsFiltersIconButton::ProductsFiltersIconButton(std::function<void()> onPressed, QWidget *parent)
    : FiltersGlowButton(QStringLiteral("ProductsFiltersIconButton"), AppTypeScale::subtitle, std::move(onPressed),
                        parent)
{
    setTooltipText(Tr::constantFilters());
    // Enter and Leave are delivered to the inner button, so they have to be caught there.
    button()->installEventFilter(this);
    m_showTimer = new QTimer(this);
    m_showTimer->setSingleShot(true);
    m_showTimer->setInterval(kSummaryHoverMs);
    connect(m_showTimer, &QTimer::timeout, this, &ProductsFiltersIconButton::showSummary);
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(kSummaryLeaveMs);
    // Checks where the pointer is when the time is up, not when it left. Leaving the button at 0
    // ms and reaching the card at 120 ms keeps the card, because at 200 ms the pointer is inside
    // it. Moving back from the card to the button works the same way.
    connect(m_hideTimer, &QTimer::timeout, this, [this] {
        if (!(m_card && m_card->isPointerInside()) && !button()->underMouse())
            hideSummary();
    });
    (void)pageFilters(); // made outside the binding below
    // The page is looked up inside the watched function, so a page change updates the button just
    // as a changed choice does.
    Reactive::watch<bool>(
        this,
        [] {
            const QString page = FiltersManagerController::instance().currentPage();
            return ProductFacetSelection::hasActiveFacets(FiltersController::instance(page));
        },
        [this](bool active) { followChoices(active); });
    // A shown card follows every change of the choices, not only the first and the last.
    Reactive::watch<QList<ProductFacetSelection::SummaryEntry>>(
        this,
        [] {
            const QString page = FiltersManagerController::instance().currentPage();
            return ProductFacetSelection::summary(FiltersController::instance(page));
        },
        [this](const QList<ProductFacetSelection::SummaryEntry> &) {
            // Does nothing without an open card. An inactive button has no choices to list, and
            // taking its card down is left to followChoices().
            if (m_card && isActive())
                m_card->setRows(summaryRows());
        },
        false);
}

// Deletes an open card at once instead of dismissing it, so that none is left without the button
// it's anchored to.
ProductsFiltersIconButton::~ProductsFiltersIconButton()
{
    if (m_card)
        delete m_card.data();
}

// Looked up anew on each call, as the current page can change during the button's life; a stored
// reference would keep pointing at the former page's filters.
FiltersController &ProductsFiltersIconButton::pageFilters() const
{
    return FiltersController::instance(FiltersManagerController::instance().currentPage());
}

// Goes on only if setActive() returns true. While active the tooltip is emptied, because the
// summary card takes its place on hover; it comes back when the last choice is gone.
void ProductsFiltersIconButton::followChoices(bool active)
{
    if (!setActive(active))
        return;
    setTooltipText(active ? QString() : Tr::constantFilters());
    if (!active)
        hideSummary();
    else if (m_card)
        m_card->setRows(summaryRows());
}

// Makes a fresh set of widgets on each call: a header with the reset link, then one tile per facet
// entry. They have no parent, so the result must be handed to the card's setRows().
QList<QWidget *> ProductsFiltersIconButton::summaryRows()
{
    QList<QWidget *> rows;
    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(ProductsFiltersLook::label(Tr::constantFilters(), AppTypeScale::sectionTitle,
                                                    styles().colors().textColor, header));
    headerRow->addStretch(1);
    VDTertiaryTextButton *reset =
        ProductsFiltersLook::link(Tr::constantReset(), styles().colors().errorColor, AppTypeScale::body, header);
    reset->setObjectName(QStringLiteral("summaryReset"));
    QPointer<ProductsFiltersIconButton> self(this);
    // Clearing the facets makes the button inactive, which takes down the card that holds this
    // very link. Nothing that touches the card or the link should follow the call.
    connect(reset, &QAbstractButton::clicked, this, [self] {
        if (!self)
            return;
        ProductFacetSelection::clearFacets(self->pageFilters());
    });
    headerRow->addWidget(reset);
    rows << header;
    for (const ProductFacetSelection::SummaryEntry &entry : ProductFacetSelection::summary(pageFilters())) {
        auto *tile = new QWidget;
        tile->setObjectName(QStringLiteral("summaryTile"));
        auto *column = new QVBoxLayout(tile);
        column->setContentsMargins(0, AppSpacing::controlPadding, 0, 0);
        column->setSpacing(AppSpacing::gap);
        column->addWidget(ProductsFiltersLook::label(summaryFacetLabel(entry.facet), AppTypeScale::body,
                                                     styles().colors().mutedTextColor, tile));
        column->addWidget(new ProductsFiltersPillWrap(entry.values, tile));
        rows << tile;
    }
    return rows;
}

// Runs when the hover time is up. The choices may have been cleared meanwhile, or a card may
// already be open, and in both cases nothing is shown.
void ProductsFiltersIconButton::showSummary()
{
    if (!isActive() || m_card)
        return;
    // A window 900 high allows a card of 600; one 380 high would leave 80, so the minimum of 120
    // applies.
    const VDPopupBox::Look look = VDPopupBox::look(kSummaryCardRadius, kSummaryCardElevation, AppSpacing::cardPadding,
                                                   std::max(120, window()->height() - kSummaryWindowMargin));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    auto placement = [rtl](const QRect &anchor, const QSize &windowSize, const QSize &box) {
        // Lines the card up with the button's right edge, or the left one in right-to-left
        // layouts. QRect::right() is the last pixel inside, hence the + 1: a button at 1000 and 40
        // wide has right() 1039, which puts the 320 wide card at 720.
        int x = rtl ? anchor.left() : anchor.right() + 1 - box.width();
        // Keeps the card within the window: a button ending at 140 would give -180, which becomes
        // 0. The inner std::max keeps the upper bound from falling below 0 in a window narrower
        // than the card, as std::clamp needs ordered bounds.
        x = std::clamp(x, 0, std::max(0, windowSize.width() - box.width()));
        return QPoint(x, anchor.bottom() + 1 + AppSpacing::inlineGap);
    };
    m_card = new VDPopupBox(button(), look, placement);
    m_card->setObjectName(QStringLiteral("productsFiltersSummary"));
    m_card->setBoxWidth(kSummaryCardWidth);
    connect(m_card, &VDPopupBox::outsidePressed, this, [this](const QPoint &) { hideSummary(); });
    // Leaving the card only starts the delay, so the pointer has time to get back to the button.
    connect(m_card, &VDPopupBox::pointerInsideChanged, this, [this](bool inside) {
        if (!inside)
            scheduleHide();
    });
    m_card->setRows(summaryRows());
}

// Stops a pending hover too, or the card could open again just after being closed. It's also
// reached with no card open, for instance after a hover too short to show one.
void ProductsFiltersIconButton::hideSummary()
{
    m_showTimer->stop();
    VDPopupBox::dismiss(m_card);
}

// Starting a running QTimer restarts it, so the 200 ms count from the latest leave.
void ProductsFiltersIconButton::scheduleHide()
{
    m_hideTimer->start();
}

bool ProductsFiltersIconButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == button()) {
        // An inactive button has nothing to summarise and shows its tooltip instead.
        if (event->type() == QEvent::Enter && isActive())
            m_showTimer->start();
        else if (event->type() == QEvent::Leave) {
            // A pointer that passes over the button in less than 500 ms never opens the card.
            m_showTimer->stop();
            scheduleHide();
        }
    }
    // The events are only observed and go on to the button, which still handles its own hover.
    return QWidget::eventFilter(watched, event);
}
