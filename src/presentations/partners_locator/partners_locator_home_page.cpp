/*
 * Shows the partner list as a grid of cards and keeps it in step with the shared controller. A
 * changed load future runs followFuture, which puts up placeholders and starts awaitPartners; that
 * stores the reply and calls filterGrid, which narrows the list by search text and filters and
 * hands it to showGrid. A failed load ends in showFailure, whose button asks the controller to
 * load again. Two counters, one for loads and one for filterings, let a late result notice that a
 * newer one has replaced it.
 */
#include "partners_locator_home_page.h"

#include "widgets/shared/flat_tool_button.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "controllers/partner_locator/partner_locator_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "presentations/partners_locator/partner_locator_filters_widget.h"
#include "presentations/partners_locator/partner_locator_search_field_widget.h"
#include "presentations/partners_locator/partner_locator_tile_widget.h"
#include "presentations/partners_locator/partners_locator_style.h"
#include "presentations/products/catalog_page_parts.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/shared/masonry_grid_view.h"
#include "widgets/base/no_result_found_widget.h"
#include "functions/failure_reason.h"
#include "widgets/base/widget_shortcut.h"
#include "widgets/shared/shortcut_caption.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QKeySequence>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

MasonryGridOptions partnerGridOptions(int columns)
{
    const PartnersLocatorStyle &style = PartnersLocatorStyle::defaults();
    MasonryGridOptions options = MasonryGridOptions::grid(columns, style.gridSpacing, style.gridMargin);
    options.mirrorForRightToLeft = true;
    return options;
}

} // namespace

PartnersLocatorHomePage::PartnersLocatorHomePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PartnersLocatorHomePage"));
    PartnerLocatorController &controller = PartnerLocatorController::instance();
    // A load that the controller already holds is reused, so opening the page again does not start
    // another one.
    if (!controller.partnersFuture())
        controller.reload();

    QToolButton *refresh =
        FlatToolButton::refresh(this, QStringLiteral("partnersRefresh"),
                                PartnersLocatorStyle::defaults().refreshIconSize, styles().colors().textColor);
    connect(refresh, &QToolButton::clicked, this, &PartnersLocatorHomePage::reload);
    auto *filterButton = new PartnersFiltersIconButton(this);
    connect(filterButton, &QToolButton::clicked, this, &PartnersLocatorHomePage::openFilters);
    m_search = new PartnerLocatorSearchFieldWidget(filterButton->wrapInGlow(), this);

    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    column->addWidget(CatalogPageParts::titleBar(Tr::sidebarTilePartnerLocator(), 600, {refresh, m_search}, this));
    m_body = new CatalogBody(this);
    column->addWidget(m_body, 1);

    WidgetShortcut::add(this, QKeySequence(Qt::Key_Escape), [this] { closeFilters(); });
    WidgetShortcut::add(this, QKeySequence(Qt::CTRL | Qt::Key_R), [this] { reload(); });
    WidgetShortcut::add(this, QKeySequence(Qt::CTRL | Qt::Key_K), [this] { m_search->focusField(); });

    // The handler ignores the value it is given: followFuture reads the current future from the
    // controller itself.
    Reactive::watch<std::optional<PartnerLocatorController::PartnersFuture>>(
        this, [] { return PartnerLocatorController::instance().partnersFuture(); },
        [this](const std::optional<PartnerLocatorController::PartnersFuture> &) { followFuture(); });
    // Text and filters are watched as one pair, so a change in either one reaches the same
    // handler.
    Reactive::watch<std::pair<QString, PartnerLocatorFiltersEntity>>(
        this,
        [] {
            PartnerLocatorController &c = PartnerLocatorController::instance();
            return std::pair<QString, PartnerLocatorFiltersEntity>(c.searchText(), c.filters());
        },
        [this](const std::pair<QString, PartnerLocatorFiltersEntity> &) {
            // Before the list has arrived there is nothing to filter. The change is not lost,
            // because awaitPartners calls filterGrid, which reads the current text and filters
            // from the controller.
            if (m_hasPartners)
                filterGrid();
        },
        false);
}

PartnerLocatorFiltersWidget *PartnersLocatorHomePage::filtersPanel() const
{
    return m_filters;
}

PartnersLocatorHomePage::~PartnersLocatorHomePage() = default;

QString PartnersLocatorHomePage::loadFailureText(const std::exception_ptr &error)
{
    QString tip = Tr::constantPleaseCheckYourInternetConnectionIsStable().toLower();
    // The tip is lower-cased as a whole and then gets a capital first letter, so "CHECK YOUR LINE"
    // would become "Check your line". An empty translation has no first character to read, hence
    // the test.
    if (!tip.isEmpty())
        tip[0] = tip.at(0).toUpper();
    return Tr::constantFailedToLoadThePartners() + QStringLiteral(".\n")
           + FailureReason::textFor(error, Tr::constantTip() + QStringLiteral(": ") + tip + QLatin1Char('.'));
}

int PartnersLocatorHomePage::columnsFor(int windowWidth)
{
    // Integer division drops the remainder: with 420 per card a window of 1300 gives 3 columns,
    // and one of 400 gives 0, which qMax raises to 1.
    return qMax(1, windowWidth / PartnersLocatorStyle::defaults().cardWidthForColumns);
}

MasonryGridView *PartnersLocatorHomePage::grid() const
{
    // The placeholders are a MasonryGridView too, so this is also non-null while loading; shows()
    // tells the two apart. With the failure or no-result view as content the cast gives null.
    return m_body ? qobject_cast<MasonryGridView *>(m_body->content()) : nullptr;
}

void PartnersLocatorHomePage::setShows(Shows shows)
{
    // Callers set the body's content first, so a listener to bodyChanged finds the new content and
    // the new state together. The signal is emitted even if the state stays the same.
    m_shows = shows;
    Q_EMIT bodyChanged();
}

void PartnersLocatorHomePage::reload()
{
    PartnerLocatorController::instance().reload();
}

void PartnersLocatorHomePage::openFilters()
{
    // A second request while the panel is open keeps the existing panel and whatever it holds.
    if (m_filters)
        return;
    // The panel opens over the page: the search's suggestions stay away until it closes.
    m_search->setSuggestionsHeldBack(true);
    m_filters = new PartnerLocatorFiltersWidget([this] { closeFilters(); }, this);
    m_filters->place();
    m_filters->show();
}

void PartnersLocatorHomePage::closeFilters()
{
    // The panel's own callback leads here, so deleting it at once could destroy it while its code
    // is still running; deleteLater waits for the event loop.
    if (m_filters)
        m_filters->deleteLater();
    // The QPointer would clear itself only at the actual deletion. Clearing it now lets
    // openFilters build a new panel straight away.
    m_filters = nullptr;
    m_search->setSuggestionsHeldBack(false);
}

void PartnersLocatorHomePage::followFuture()
{
    // Raising the number makes any awaitPartners still waiting for an earlier future drop its
    // result.
    const quint64 generation = ++m_futureGeneration;
    const std::optional<PartnerLocatorController::PartnersFuture> future =
        PartnerLocatorController::instance().partnersFuture();
    m_search->setSuggestions({});
    // Until the new reply is in, search changes and resizes must not rebuild the grid from the
    // previous list.
    m_hasPartners = false;
    if (!future) {
        m_body->setContent(nullptr);
        setShows(Shows::nothing);
        return;
    }
    showLoader();
    launchDetached(awaitPartners(QPointer<PartnersLocatorHomePage>(this), generation, *future),
                   QStringLiteral("partners_locator_home_page"), QStringLiteral("followFuture"));
}

// Static, with a guarded pointer to the page, because the page may be destroyed while the
// coroutine is suspended; a member coroutine would then resume on a dead object.
QCoro::Task<void> PartnersLocatorHomePage::awaitPartners(QPointer<PartnersLocatorHomePage> self, quint64 generation,
                                                         PartnerLocatorController::PartnersFuture future)
{
    std::optional<PartnerLocatorRemoteModel> reply;
    std::exception_ptr failure;
    try {
        reply = co_await future.wait();
    } catch (...) {
        failure = std::current_exception();
    }
    // Checked before anything of the page is touched, and for failures as well as replies: an
    // outdated load that fails must not replace the newer load's view.
    if (!self || self->m_futureGeneration != generation)
        co_return;
    if (!reply) {
        self->showFailure(failure);
        co_return;
    }
    self->m_partners = reply->partners;
    self->m_hasPartners = true;
    QStringList names;
    for (const PartnerLocatorSinglePartnerRemoteModel &partner : std::as_const(self->m_partners)) {
        const QString name = partner.companyName.value_or(QString()).trimmed();
        // Partners without a name, or with only spaces, stay in the list but give no suggestion.
        if (!name.isEmpty())
            names << name;
    }
    self->m_search->setSuggestions(names);
    self->filterGrid();
}

void PartnersLocatorHomePage::showLoader()
{
    const PartnersLocatorStyle &style = PartnersLocatorStyle::defaults();
    auto *grid = new MasonryGridView();
    grid->setObjectName(QStringLiteral("partnersLoader"));
    m_columns = columnsFor(window()->width());
    // The heights step down by 40 in threes, so with a loaderHeight of 360 the six cards get 360,
    // 320, 280, 360, 320 and 280, uneven like real cards.
    grid->setItems(
        partnerGridOptions(m_columns), style.loaderCards,
        [&style](int index, int) { return style.loaderHeight - (index % 3) * 40; },
        [&style](int, QWidget *parent) { return new VDShimmerBox(style.cardRadius, parent); });
    m_body->setContent(grid);
    setShows(Shows::loading);
}

void PartnersLocatorHomePage::showFailure(const std::exception_ptr &error)
{
    auto *box = new QWidget();
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    NoResultFoundWidget::Options options;
    options.message = PartnersLocatorHomePage::loadFailureText(error);
    column->addWidget(new NoResultFoundWidget(options, box), 0, Qt::AlignHCenter);
    auto *retry = new VDPrimaryTextButton(Tr::constantRetry(), box);
    retry->setObjectName(QStringLiteral("partnersRetry"));
    retry->setOnPressed([] { PartnerLocatorController::instance().reload(); });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_body->setContent(box);
    setShows(Shows::failure);
}

// Rebuilds the grid from m_partners for the current text and filters. It serves a new list, a
// changed search and a changed column count alike.
void PartnersLocatorHomePage::filterGrid()
{
    PartnerLocatorController &controller = PartnerLocatorController::instance();
    const QString query = controller.searchText().trimmed();
    const PartnerLocatorFiltersEntity filters = controller.filters();
    if (!PartnerLocatorController::isSearching(query, filters)) {
        // No timer is needed here, but the number still goes up: a delayed result from the search
        // just cleared would otherwise replace the full list.
        ++m_filterGeneration;
        showGrid(m_partners, query);
        return;
    }
    // A changed search shows the placeholders for a moment; only the newest result is shown.
    const quint64 generation = ++m_filterGeneration;
    const QList<PartnerLocatorSinglePartnerRemoteModel> shown =
        PartnerLocatorController::visiblePartners(m_partners, query, filters);
    showLoader();
    // The result is worked out beforehand and travels with the timer. If a second change comes
    // within the 150 ms, the first timer finds its number outdated and does nothing. With the page
    // as context, the timer does not fire after the page is gone.
    QTimer::singleShot(filterWaitMs, this, [this, generation, shown, query] {
        if (generation == m_filterGeneration)
            showGrid(shown, query);
    });
}

void PartnersLocatorHomePage::showGrid(const QList<PartnerLocatorSinglePartnerRemoteModel> &partners,
                                       const QString &query)
{
    const PartnerLocatorFiltersEntity filters = PartnerLocatorController::instance().filters();
    if (partners.isEmpty()) {
        NoResultFoundWidget::Options options;
        options.message = Tr::noResultFoundNoPartnersAvailable();
        options.upperCaseTerms = false;
        // An empty list has two meanings: with a search active nothing matched it, otherwise there
        // are no partners at all.
        const bool searching = PartnerLocatorController::isSearching(query, filters);
        if (searching)
            options.searchTerms = filters.partnership + filters.workSpecializations + filters.categoryIntersted
                                  + filters.regions + filters.countries;
        m_body->setContent(new NoResultFoundWidget(options));
        setShows(searching ? Shows::noMatch : Shows::empty);
        return;
    }
    auto *grid = new MasonryGridView();
    grid->setObjectName(QStringLiteral("partnersGrid"));
    m_columns = columnsFor(window()->width());
    // Both callbacks hold their own copy of the list, so they stay valid when a later load
    // replaces m_partners. The height is computed from the same partner the card is built from,
    // and the two must agree.
    grid->setItems(
        partnerGridOptions(m_columns), int(partners.size()),
        [partners](int index, int width) { return PartnerLocatorTileWidget::heightFor(partners.at(index), width); },
        [partners, query](int index, QWidget *parent) {
            return new PartnerLocatorTileWidget(partners.at(index), query, parent);
        });
    m_body->setContent(grid);
    setShows(Shows::grid);
}

void PartnersLocatorHomePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_filters)
        m_filters->place();
    // Only a change in the number of columns rebuilds the cards: from 1300 to 1270 it stays at 3,
    // from 1300 to 1200 it drops to 2. Other states are left alone, so a resize does not restart a
    // running placeholder wait.
    if (m_hasPartners && m_shows == Shows::grid && columnsFor(window()->width()) != m_columns)
        filterGrid();
}
