/*
 * Builds the General filters: on the price pages a part that follows the user's rights, on the
 * gallery page its view choice, and everywhere the category chips with a group per facet. Chips
 * and links change m_selectedCategories or the page's FiltersController. Either way
 * rebuildFacets() runs, directly or through a property notifier, and replaces the whole facet part
 * with one drawn from the current state. The access part has its own rebuild and its own
 * notifiers, so a change of rights leaves the facets alone.
 */
#include "products_general_filters_widget.h"

#include "constants/app_colors.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/catalog/product_facet_selection.h"
#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "data/models/entities/app_access_level_entity.h"
#include "data/models/local/catalog/product_filters_local_model.h"
#include "l10n/text_accessors.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/custom_switch_widget.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/vd_chip_widget.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/base/vd_primary_tabbar_widget.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/shared/centered_flow_layout.h"
#include "widgets/shared/product_weight_type_selector_widget.h"
#include "widgets/shared/products_filters/build_gallery_filters_widget.h"
#include "widgets/shared/products_filters/products_filters_look.h"
#include "widgets/shared/products_filters/products_filters_memory.h"
#include "widgets/shared/products_filters/products_price_column_label.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Facet = ProductFacetSelection::Facet;
constexpr int kGeneralTabMs = 300;
constexpr qreal kLocalCurrencySwitchWidth = 48;
constexpr int kGeneralFlagWidth = 28;
constexpr int kGeneralFlagHeight = 18;

QString generalFacetLabel(Facet facet)
{
    // There is no default case, so a compiler can warn about a facet that is added to the enum but
    // not named here. Distance leaves the switch to let the function end in a return. The label is
    // also part of the object names that the lookup methods search for.
    switch (facet) {
    case Facet::type: return Tr::constantType();
    case Facet::series: return Tr::constantSeries();
    case Facet::poe: return QStringLiteral("Poe");
    case Facet::port: return QStringLiteral("Port");
    case Facet::powerBudget: return QStringLiteral("Power Budget");
    case Facet::speed: return QStringLiteral("Speed");
    case Facet::distance: break;
    }
    return QStringLiteral("Distance");
}

QStringList generalCategoryNames()
{
    const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
    // Without a sidebar the list is empty and no category chips are made; the notifier on the
    // sidebar rebuilds the facets when it arrives.
    return tree ? tree->productTabs : QStringList();
}

std::optional<LoginProfileGeneralLocalModel> generalProfile()
{
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    // A missing login record and a record without a general part give the same empty result, so
    // callers have one case to test.
    if (!record || !record->general())
        return std::nullopt;
    return *record->general();
}

// A header row: the label, then the links.
QWidget *generalHeaderRow(const QString &label, const QList<QWidget *> &links, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(AppSpacing::controlPadding);
    box->addWidget(ProductsFiltersLook::caption(label, row));
    for (QWidget *link : links) {
        // The links are created without a parent, because they exist before the row does; from
        // here the row owns them.
        link->setParent(row);
        box->addWidget(link);
    }
    // The stretch takes the spare width, which keeps the label and links together at the leading
    // side.
    box->addStretch(1);
    return row;
}

QWidget *generalChipWrap(QWidget *parent)
{
    // Callers add their chips through the returned widget's layout().
    auto *wrap = new QWidget(parent);
    auto *flow = new CenteredFlowLayout(AppSpacing::groupGap, AppSpacing::groupGap, wrap);
    flow->setRowAlignment(Qt::AlignLeading);
    flow->setContentsMargins(0, 0, 0, 0);
    return wrap;
}

// The faint box of a facet group, with a thin line down its leading side.
class ProductsFacetGroupBox final : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor muted = styles().colors().mutedTextColor;
        p.fillRect(rect(), AppColors::withOpacity(muted, 0.035));
        p.setPen(QPen(muted, 0.75));
        // The line's centre sits half a pixel inside the edge, and the side is mirrored for
        // right-to-left text: at a width of 200 it is drawn at 0.5 or at 199.5.
        const qreal x = layoutDirection() == Qt::RightToLeft ? width() - 0.5 : 0.5;
        p.drawLine(QPointF(x, 0), QPointF(x, height()));
    }
};

// The partner's flag once the countries are known, and the rates of that country's currency.
QCoro::Task<void> showGeneralPartnerFlag(QPointer<QWidget> holder, QString partnerCountry)
{
    QList<CountryRemoteModel> countries;
    try {
        // The function is suspended here and may resume long after its caller returned. That is
        // why it takes the country by value and the holder as a QPointer.
        countries = co_await SettingsController::instance().loadCountriesStatesCities();
    } catch (...) {
        // Reported by the settings; the next opening asks again.
        if (holder)
            qDeleteAll(holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
        co_return;
    }
    // The holder can be gone by now, for example after the access part was rebuilt or the panel
    // closed.
    if (!holder)
        co_return;
    // The placeholder is removed before the search, so a country that matches nothing leaves the
    // holder empty instead of shimmering on.
    qDeleteAll(holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    for (const CountryRemoteModel &country : std::as_const(countries)) {
        // The caller passes the partner's country already trimmed and in lower case, so only the
        // list's side is converted here: " Germany " matches "germany".
        if (country.countryName.trimmed().toLower() != partnerCountry)
            continue;
        VDCountryFlagViewerParams params;
        params.size.width = kGeneralFlagWidth;
        params.size.height = kGeneralFlagHeight;
        params.countryIso2 = country.iso2;
        params.country = country.countryName;
        auto *flag = new VDCountryFlagViewerWidget(params, holder);
        flag->setObjectName(QStringLiteral("partnerFlag"));
        flag->setToolTip(PlainLabel::toolTip(country.countryName));
        holder->layout()->addWidget(flag);
        // Rates are requested only after a match, with the name as the country list spells it.
        SettingsController::instance().requestLocalCurrencyRates(country.countryName);
        break;
    }
}

} // namespace

ProductsGeneralFiltersWidget::ProductsGeneralFiltersWidget(ProductsFiltersResetSignal *reset, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ProductsGeneralFiltersWidget"));
    const QString page = FiltersManagerController::instance().currentPage();
    // The controller is chosen by the page that is current now and is used for the widget's whole
    // life.
    m_filters = &FiltersController::instance(page);
    m_isPriceListPage = page == QLatin1String("priceList") || page == QLatin1String("downloadPrice");
    const bool isGallery = page == QLatin1String("gallery");

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = BareScrollArea::make(this, BareScrollArea::Trait::clearViewport);
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(AppSpacing::groupGap, AppSpacing::inlineGap, AppSpacing::groupGap,
                               AppSpacing::inlineGap);
    column->setSpacing(0);
    column->addSpacing(AppSpacing::gap);

    if (m_isPriceListPage) {
        // This container keeps its place in the column; buildAccessPart() replaces only what is
        // inside it.
        m_accessPart = new QWidget(m_content);
        m_accessPart->setObjectName(QStringLiteral("generalFiltersAccessPart"));
        column->addWidget(m_accessPart);
        // The first build runs at once. Later ones start from the notifier below on the next turn
        // of the event loop, so widgets and notifiers are not replaced in the middle of the
        // property's own notification.
        buildAccessPart();
        // The price columns, the weight unit and the local-currency row follow the user's rights.
        m_notifiers.push_back(AuthController::instance().bindableAccessLevel().addNotifier(
            [this] { QTimer::singleShot(0, this, [this] { buildAccessPart(); }); }));
    }
    if (isGallery) {
        // The label is lowered first and then gets one capital, so "VIEW" becomes "View". The
        // check for an empty text protects the access to its first character.
        QString view = Tr::buttonView().toLower();
        if (!view.isEmpty())
            view[0] = view[0].toUpper();
        column->addWidget(new BuildGalleryFiltersWidget(reset, ProductsFiltersLook::caption(view, nullptr), m_content));
    }
    // An empty layout reserves the spot between the parts above and the stretch below;
    // rebuildFacets() puts each new facet part into it.
    m_facetsColumn = new QVBoxLayout;
    m_facetsColumn->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_facetsColumn);
    column->addSpacing(AppSpacing::blockGap);
    column->addStretch(1);
    // m_content was made without a parent; the scroll area takes ownership of it here, after its
    // layout is in place.
    m_scroll->setWidget(m_content);
    outer->addWidget(m_scroll);
    ProductsFiltersMemory::rememberScroll(m_scroll, QString::fromLatin1(ProductsFiltersMemory::generalPageKey));

    // The shown categories are a list of the panel's own, which starts with the page's category.
    // It has to be set before the first rebuildFacets() reads it.
    m_selectedCategories = {m_filters->categoryIndex()};
    // A caller may pass no signal; the panel then works without a shared reset.
    if (reset)
        connect(reset, &ProductsFiltersResetSignal::flipped, this, &ProductsGeneralFiltersWidget::onReset);
    // A category chosen elsewhere is added to the shown ones and does not replace them: with {0}
    // shown, a change to 2 gives {0, 2}.
    m_notifiers.push_back(m_filters->bindableCategoryIndex().addNotifier([this] {
        const int current = m_filters->categoryIndex();
        if (!m_selectedCategories.contains(current))
            m_selectedCategories.append(current);
        rebuildFacets();
    }));
    // Facet chips and links just write the choices; the redraw comes from here, and so does the
    // one after a change made outside the panel.
    for (Facet facet : ProductFacetSelection::all())
        m_notifiers.push_back(
            ProductFacetSelection::choices(*m_filters, facet).addNotifier([this] { rebuildFacets(); }));
    // The offered values may arrive or change after the panel is built, and the groups have to
    // follow them.
    m_notifiers.push_back(
        FiltersManagerController::instance().bindableFilters().addNotifier([this] { rebuildFacets(); }));
    m_notifiers.push_back(
        SettingsController::instance().bindableProductSidebar().addNotifier([this] { rebuildFacets(); }));
    // Adding a notifier does not call it, so the first build needs its own call.
    rebuildFacets();
}

ProductsGeneralFiltersWidget::~ProductsGeneralFiltersWidget() = default;

void ProductsGeneralFiltersWidget::buildAccessPart()
{
    // These notifiers act on widgets that are about to go, so they are dropped first.
    m_accessNotifiers.clear();
    // Direct children are enough, since deeper widgets are deleted with their parents.
    for (QWidget *w : m_accessPart->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        VDLayoutItems::hideThenDeleteLater(w);
    }
    // A widget holds one layout at a time, and a new one would not be installed while the old one
    // stands. Deleting the layout does not delete the widgets it arranged.
    delete m_accessPart->layout();
    auto *column = VDLayoutItems::tight(new QVBoxLayout(m_accessPart));
    buildPriceRow(column);
    // The weight unit choice appears only for users whose access level has cartonView set.
    if (AuthController::instance().accessLevel().cartonView) {
        column->addWidget(ProductsFiltersLook::caption(Tr::constantWeightType(), m_accessPart));
        column->addSpacing(AppSpacing::itemGap);
        column->addWidget(new ProductWeightTypeSelectorWidget(m_accessPart), 0, Qt::AlignLeading);
        column->addSpacing(AppSpacing::panelPadding);
    }
    const std::optional<LoginProfileGeneralLocalModel> profile = generalProfile();
    // A profile without a role counts as an empty role and gets no local-currency row.
    if (profile && profile->role.value_or(QString()) == QLatin1String("partner"))
        buildLocalCurrencyRow(column);
}

void ProductsGeneralFiltersWidget::buildPriceRow(QVBoxLayout *column)
{
    const QList<ProductPriceV2ColumnFilterDataEntity> columns =
        AuthController::instance().accessLevel().getAccessLevelDataList();
    SettingsController &settings = SettingsController::instance();
    m_priceRow = new QWidget(m_accessPart);
    auto *row = new QHBoxLayout(m_priceRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppSpacing::groupGap);
    m_countryHalf = new QWidget(m_priceRow);
    m_countryHalf->setObjectName(QStringLiteral("countryHalf"));
    auto *countryColumn = new QVBoxLayout(m_countryHalf);
    countryColumn->setContentsMargins(0, 0, 0, 0);
    countryColumn->setSpacing(AppSpacing::itemGap);
    // With fewer than two columns there is nothing to choose, so the half is hidden and the layout
    // gives its space to the currencies.
    if (columns.size() >= 2) {
        QStringList names;
        for (const ProductPriceV2ColumnFilterDataEntity &c : columns)
            names << ProductsPriceColumnLabel::countryName(c.country);
        countryColumn->addWidget(ProductsFiltersLook::caption(Tr::constantCountry(), m_countryHalf));
        // The stored index may come from a longer list of columns, so it is passed through
        // clampedIndex before the tabs start on it.
        m_countryTabs = new VDTabController(
            int(names.size()),
            ProductsPriceColumnLabel::clampedIndex(settings.selectedPriceCountryIndex(), names.size()), m_countryHalf);
        auto *bar = new VDPrimaryTabbarWidget(
            names, m_countryTabs,
            [columns](int i) {
                SettingsController &s = SettingsController::instance();
                // This can run rebuildCurrencyHalf() at once through its notifier, while the
                // currency index is still the old one; that method limits the index for itself.
                s.setSelectedPriceCountryIndex(i);
                // If currency 2 was chosen and the new country has one currency, 1 is less than 3
                // and the index drops to 0. A country without currencies also ends at 0, through
                // std::max.
                const int count = int(columns.value(i).currencies.size());
                if (count < s.selectedPriceCurrencyIndex() + 1)
                    s.setSelectedPriceCurrencyIndex(std::max(0, count - 1));
            },
            m_countryHalf);
        countryColumn->addWidget(bar, 0, Qt::AlignLeading);
    } else {
        m_countryHalf->hide();
    }
    row->addWidget(m_countryHalf, 1);
    m_currencyHalf = new QWidget(m_priceRow);
    m_currencyHalf->setObjectName(QStringLiteral("currencyHalf"));
    auto *currencyColumn = new QVBoxLayout(m_currencyHalf);
    currencyColumn->setContentsMargins(0, 0, 0, 0);
    currencyColumn->setSpacing(AppSpacing::itemGap);
    row->addWidget(m_currencyHalf, 1);
    column->addWidget(m_priceRow);
    column->addSpacing(AppSpacing::blockGap);
    // The first fill is done by hand because the notifiers below report later changes only. It
    // needs m_currencyHalf and its layout, which are ready by now.
    rebuildCurrencyHalf();
    // Kept in m_accessNotifiers, so the next buildAccessPart() drops it before the row is
    // replaced.
    m_accessNotifiers.push_back(
        settings.bindableSelectedPriceCountryIndex().addNotifier([this] { rebuildCurrencyHalf(); }));
    // A new currency within the same country only moves the selected tab. With fewer than two
    // currencies there are no tabs, hence the test.
    m_accessNotifiers.push_back(settings.bindableSelectedPriceCurrencyIndex().addNotifier([this] {
        if (m_currencyTabs)
            m_currencyTabs->setIndex(SettingsController::instance().selectedPriceCurrencyIndex());
    }));
}

void ProductsGeneralFiltersWidget::rebuildCurrencyHalf()
{
    if (!m_currencyHalf)
        return;
    // Only the contents are removed. The half and its layout stay and are filled again below.
    for (QWidget *w : m_currencyHalf->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        VDLayoutItems::hideThenDeleteLater(w);
    }
    // The old bar is still waiting for its own deletion and was built on this controller, so the
    // controller is deleted later as well.
    if (m_currencyTabs)
        m_currencyTabs->deleteLater();
    // Cleared before the early return below, so the currency notifier finds no tabs when none are
    // built.
    m_currencyTabs = nullptr;
    const QList<ProductPriceV2ColumnFilterDataEntity> columns =
        AuthController::instance().accessLevel().getAccessLevelDataList();
    SettingsController &settings = SettingsController::instance();
    // The country index can also change outside this tab bar, as ProductsFiltersWidget::reset()
    // does, so the bar is brought in line here.
    if (m_countryTabs)
        m_countryTabs->setIndex(
            ProductsPriceColumnLabel::clampedIndex(settings.selectedPriceCountryIndex(), columns.size()));
    const std::optional<ProductPriceV2ColumnFilterDataEntity> column =
        ProductsPriceColumnLabel::chosenColumn(AuthController::instance().accessLevel());
    // One currency, or no chosen column at all, offers no choice; the whole half goes, caption
    // included.
    if (!column || column->currencies.size() < 2) {
        m_currencyHalf->hide();
        return;
    }
    QStringList marks;
    // A currency without a symbol is shown by its code in capitals: "eur" becomes "EUR".
    for (const ProductPriceV2SinglePriceColumnFilterDataEntity &c : column->currencies)
        marks << (c.symbol.isEmpty() ? c.currency.toUpper() : c.symbol);
    // The cast relies on buildPriceRow() giving this half a QVBoxLayout; another layout type there
    // needs a change here too.
    auto *layout = static_cast<QVBoxLayout *>(m_currencyHalf->layout());
    layout->addWidget(ProductsFiltersLook::caption(Tr::constantCurrency(), m_currencyHalf));
    m_currencyTabs = new VDTabController(
        int(marks.size()), ProductsPriceColumnLabel::clampedIndex(settings.selectedPriceCurrencyIndex(), marks.size()),
        m_currencyHalf);
    auto *bar = new VDPrimaryTabbarWidget(
        marks, m_currencyTabs, [](int i) { SettingsController::instance().setSelectedPriceCurrencyIndex(i); },
        m_currencyHalf);
    layout->addWidget(bar, 0, Qt::AlignLeading);
    // An earlier run may have hidden the half for a country with a single currency.
    m_currencyHalf->show();
}

void ProductsGeneralFiltersWidget::buildLocalCurrencyRow(QVBoxLayout *column)
{
    m_localCurrencyRow = new QWidget(m_accessPart);
    m_localCurrencyRow->setObjectName(QStringLiteral("localCurrencyRow"));
    auto *row = new QHBoxLayout(m_localCurrencyRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppSpacing::controlPadding);
    row->addWidget(ProductsFiltersLook::label(Tr::constantLocalCurrency(), AppTypeScale::control,
                                              styles().colors().textColor, m_localCurrencyRow));
    m_flag = new QWidget(m_localCurrencyRow);
    m_flag->setObjectName(QStringLiteral("flagHolder"));
    auto *flagBox = new QHBoxLayout(m_flag);
    flagBox->setContentsMargins(0, 0, 0, 0);
    // The placeholder has the flag's exact size and stands in until the countries are loaded.
    auto *shimmer = new VDShimmerBox(AppSpacing::inlineGap, m_flag);
    shimmer->setFixedSize(kGeneralFlagWidth, kGeneralFlagHeight);
    flagBox->addWidget(shimmer);
    row->addWidget(m_flag);
    row->addSpacing(AppSpacing::pageBreak);
    SettingsController &settings = SettingsController::instance();
    auto *toggle = new CustomSwitchWidget(
        settings.showLocalCurrency(), kLocalCurrencySwitchWidth,
        [](bool v) { SettingsController::instance().setShowLocalCurrency(v); }, m_localCurrencyRow);
    toggle->setObjectName(QStringLiteral("localCurrencySwitch"));
    // The switch is captured as a plain pointer. That holds because buildAccessPart() clears these
    // notifiers before it removes the row.
    m_accessNotifiers.push_back(settings.bindableShowLocalCurrency().addNotifier(
        [toggle] { toggle->setValue(SettingsController::instance().showLocalCurrency()); }));
    row->addWidget(toggle);
    row->addStretch(1);
    column->addWidget(m_localCurrencyRow);
    column->addSpacing(AppSpacing::blockGap);
    const std::optional<LoginProfileGeneralLocalModel> profile = generalProfile();
    // Normalised in the same way as the names it is compared with in showGeneralPartnerFlag(); no
    // profile or no country gives an empty text.
    const QString country = profile ? profile->country.value_or(QString()).trimmed().toLower() : QString();
    const QPointer<QWidget> holder(m_flag);
    // The task runs on by itself and the row does not wait for it. The guarded pointer lets it
    // notice that the holder was deleted in the meantime.
    launchDetached(showGeneralPartnerFlag(holder, country), QStringLiteral("product filters"),
                   QStringLiteral("partner flag"));
}

void ProductsGeneralFiltersWidget::toggleCategory(int category)
{
    // The last chosen category can be switched off too. The list is then empty, no facet group is
    // shown, and the category header offers Reset.
    if (m_selectedCategories.contains(category))
        m_selectedCategories.removeAll(category);
    else
        m_selectedCategories.append(category);
    // A single remaining category becomes the page's category. With {0, 2} shown and the page on
    // 0, tapping 0 leaves {2} and the page moves to 2; tapping 2 leaves {0}, which the page
    // already has, so only a rebuild follows.
    if (m_selectedCategories.size() == 1 && m_filters->categoryIndex() != m_selectedCategories.first()) {
        m_filters->setCategoryIndex(m_selectedCategories.first()); // rebuilds through its notifier
        return;
    }
    rebuildFacets();
}

void ProductsGeneralFiltersWidget::onReset()
{
    // Reset goes to the first category, not to the page's current one as the Reset link in the
    // category header does.
    m_selectedCategories = {0};
    // Only the tabs are moved here; ProductsFiltersWidget::reset() sets the stored country and
    // currency indexes after the signal. Either set of tabs may be absent.
    if (m_countryTabs)
        m_countryTabs->setIndex(0);
    if (m_currencyTabs)
        m_currencyTabs->setIndex(0);
    rebuildFacets();
}

void ProductsGeneralFiltersWidget::rebuildFacets()
{
    if (m_facets) {
        // Chips may be handling the tap that led here: the old ones go once it returns.
        VDLayoutItems::hideThenDeleteLater(m_facets);
    }
    // m_facets is replaced before the groups are added, because both helper methods use it as the
    // parent of what they create.
    m_facets = new QWidget(m_content);
    m_facets->setObjectName(QStringLiteral("facets"));
    auto *column = VDLayoutItems::tight(new QVBoxLayout(m_facets));
    const QStringList categories = generalCategoryNames();
    addCategoryGroup(column, categories);

    // One group per facet that the shown categories offer values of.
    const std::optional<ProductFiltersLocalModel> stored = FiltersManagerController::instance().filters();
    // The groups follow the order of ProductFacetSelection::all(), whatever the order in which the
    // user chose values.
    for (Facet facet : ProductFacetSelection::all()) {
        bool offersAny = false;
        for (int category : std::as_const(m_selectedCategories))
            offersAny = offersAny || !ProductFacetSelection::offered(stored, category, facet).isEmpty();
        // A facet without values in the shown categories gets no header either. Its choices in the
        // controller are not touched.
        if (!offersAny)
            continue;
        addFacetGroup(column, facet, stored, categories);
    }
    // The finished part enters the layout last, in the place held by m_facetsColumn.
    m_facetsColumn->addWidget(m_facets);
}

// The category group: its header with Select All (and Reset unless only the page's category is
// chosen), and a chip a category.
void ProductsGeneralFiltersWidget::addCategoryGroup(QVBoxLayout *column, const QStringList &categories)
{
    // Compared below with the shown categories to decide whether there is anything to reset.
    const int current = m_filters->categoryIndex();
    QPointer<ProductsGeneralFiltersWidget> self(this);
    const QString categoryGroup = Tr::constantCategory();
    QList<QWidget *> links;
    auto *selectAll =
        ProductsFiltersLook::link(Tr::constantSelectAll(), styles().colors().accentColor, AppTypeScale::body, nullptr);
    selectAll->setObjectName(QStringLiteral("link:%1:selectAll").arg(categoryGroup));
    // The number of categories is fixed when the link is built: with three, a press shows {0, 1,
    // 2}. The page's own category stays as it is, so the rebuild is called directly instead of
    // through a notifier.
    connect(selectAll, &QAbstractButton::clicked, this, [self, count = int(categories.size())] {
        if (!self)
            return;
        self->m_selectedCategories.clear();
        for (int i = 0; i < count; ++i)
            self->m_selectedCategories.append(i);
        self->rebuildFacets();
    });
    links << selectAll;
    // With the page on 0, {0} hides Reset and {0, 1} shows it. An empty list yields -1, which
    // differs from a real category index, so Reset is shown as well.
    const bool onlyCurrent = m_selectedCategories.size() <= 1 && m_selectedCategories.value(0, -1) == current;
    if (!onlyCurrent) {
        auto *reset =
            ProductsFiltersLook::link(Tr::constantReset(), styles().colors().errorColor, AppTypeScale::body, nullptr);
        reset->setObjectName(QStringLiteral("link:%1:reset").arg(categoryGroup));
        connect(reset, &QAbstractButton::clicked, this, [self] {
            if (!self)
                return;
            // The category is read at the moment of the press, not taken from the time the link
            // was built.
            self->m_selectedCategories = {self->m_filters->categoryIndex()};
            self->rebuildFacets();
        });
        links << reset;
    }
    column->addWidget(generalHeaderRow(categoryGroup, links, m_facets));
    column->addSpacing(AppSpacing::controlPadding);
    QWidget *chips = generalChipWrap(m_facets);
    // A chip's position in the sidebar's list is its category index, the same number that keys the
    // facet choices and the offered values.
    for (int i = 0; i < categories.size(); ++i) {
        // The chip gets its selected state once, at construction; a tap changes the list and the
        // rebuild makes a new chip with the new state.
        auto *chip = new VDChipWidget(
            m_selectedCategories.contains(i),
            [self, i] {
                if (self)
                    self->toggleCategory(i);
            },
            categories.at(i), chips);
        // categoryChip() finds the chip by this name, so the two formats must stay the same.
        chip->setObjectName(QStringLiteral("categoryChip:%1").arg(i));
        chips->layout()->addWidget(chip);
    }
    column->addWidget(chips);
}

// A facet's group: its header with Select All (and Reset once a value is chosen), then under each
// shown category that offers values, the category's name and a chip a value.
void ProductsGeneralFiltersWidget::addFacetGroup(QVBoxLayout *column, Facet facet,
                                                 const std::optional<ProductFiltersLocalModel> &stored,
                                                 const QStringList &categories)
{
    QPointer<ProductsGeneralFiltersWidget> self(this);
    const QString label = generalFacetLabel(facet);
    // This copy serves to draw the group. The press handlers read the property again, so they work
    // on the choices as they are then.
    const FiltersController::FacetMap selections = ProductFacetSelection::choicesOf(*m_filters, facet);
    column->addSpacing(AppSpacing::groupGap);
    // A link of the group's header that rewrites the facet's choices when pressed.
    using Rewrite = std::function<FiltersController::FacetMap(const ProductsGeneralFiltersWidget &,
                                                              const FiltersController::FacetMap &)>;
    const auto link = [this, self, facet, &label](const QString &text, const QColor &colour, const char *name,
                                                  Rewrite rewrite) {
        auto *button = ProductsFiltersLook::link(text, colour, AppTypeScale::body, nullptr);
        button->setObjectName(QStringLiteral("link:%1:%2").arg(label, QLatin1String(name)));
        // The handler copies the rewrite function and the facet, since the helper that made the
        // link is gone when the press comes.
        connect(button, &QAbstractButton::clicked, this, [self, facet, rewrite] {
            if (!self)
                return;
            QBindable<FiltersController::FacetMap> map = ProductFacetSelection::choices(*self->m_filters, facet);
            // Writing the value notifies rebuildFacets(), which replaces this very link while its
            // press is still being handled; the delayed deletion there keeps that possible.
            map.setValue(rewrite(*self, map.value()));
        });
        return button;
    };
    QList<QWidget *> groupLinks;
    groupLinks << link(Tr::constantSelectAll(), styles().colors().accentColor, "selectAll",
                       [facet](const ProductsGeneralFiltersWidget &page, const FiltersController::FacetMap &chosen) {
                           // The shown categories and the offered values are taken at the press,
                           // and the present choices are passed in as the base.
                           return ProductFacetSelection::allOffered(chosen,
                                                                    FiltersManagerController::instance().filters(),
                                                                    page.m_selectedCategories, facet);
                       });
    // Reset depends on the facet's choices in all categories, so it can appear although the chosen
    // value belongs to a category that is not shown.
    if (ProductFacetSelection::anyChoice(selections))
        groupLinks << link(Tr::constantReset(), styles().colors().errorColor, "reset",
                           [](const ProductsGeneralFiltersWidget &, const FiltersController::FacetMap &chosen) {
                               return ProductFacetSelection::emptied(chosen);
                           });
    column->addWidget(generalHeaderRow(label, groupLinks, m_facets));
    column->addSpacing(AppSpacing::itemGap);
    auto *box = new ProductsFacetGroupBox(m_facets);
    // shownGroups() recognises the box by this prefix and reads the label from the rest of the
    // name.
    box->setObjectName(QStringLiteral("group:%1").arg(label));
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(AppSpacing::cardPadding, AppSpacing::inlineGap, AppSpacing::cardPadding,
                                  AppSpacing::inlineGap);
    boxColumn->setSpacing(0);
    // Sections follow the order in which the categories were chosen: after tapping 2 and then 1,
    // the values of 2 come first.
    for (int category : std::as_const(m_selectedCategories)) {
        const QStringList values = ProductFacetSelection::offered(stored, category, facet);
        if (values.isEmpty())
            continue;
        boxColumn->addSpacing(AppSpacing::inlineGap);
        // An index beyond the sidebar's list gives an empty caption, not an access out of range;
        // this covers filters that arrive before the sidebar.
        boxColumn->addWidget(ProductsFiltersLook::caption(categories.value(category), box));
        boxColumn->addSpacing(AppSpacing::gap);
        QWidget *wrap = generalChipWrap(box);
        // A category without choices gives an empty list, so its chips all start unselected.
        const QStringList chosen = selections.value(category);
        for (const QString &value : values) {
            // The same value can be offered by two categories. Each chip therefore keeps its
            // category, and a tap changes the choice for that category alone.
            auto *chip = new VDChipWidget(
                chosen.contains(value),
                [self, facet, category, value] {
                    if (!self)
                        return;
                    QBindable<FiltersController::FacetMap> map =
                        ProductFacetSelection::choices(*self->m_filters, facet);
                    // The whole map is written back with the one value toggled; the property's
                    // notifier then redraws the group, its Reset link included.
                    map.setValue(ProductFacetSelection::toggled(map.value(), category, value));
                },
                value, wrap);
            // For example, the value "10G" of category 1 under Speed is named
            // "facetChip:Speed:1:10G"; facetChip() builds the same text.
            chip->setObjectName(QStringLiteral("facetChip:%1:%2:%3").arg(label).arg(category).arg(value));
            wrap->layout()->addWidget(chip);
        }
        boxColumn->addWidget(wrap);
        boxColumn->addSpacing(AppSpacing::controlPadding);
    }
    column->addWidget(box);
}

QStringList ProductsGeneralFiltersWidget::shownGroups() const
{
    QStringList out;
    if (!m_facets)
        return out;
    // Only the boxes count, and they are direct children of m_facets. The name is tested because
    // other frames, such as labels, are QFrames too.
    for (QFrame *box : m_facets->findChildren<QFrame *>(Qt::FindDirectChildrenOnly))
        if (box->objectName().startsWith(QLatin1String("group:")))
            out << box->objectName().mid(6);
    // The prefix "group:" has six characters, so "group:Speed" gives "Speed".
    return out;
}

QWidget *ProductsGeneralFiltersWidget::categoryChip(int category) const
{
    // The search starts at the newest facet part, so chips of a replaced part that still await
    // deletion are not returned. An index without a chip gives nullptr.
    return m_facets ? m_facets->findChild<QWidget *>(QStringLiteral("categoryChip:%1").arg(category)) : nullptr;
}

QWidget *ProductsGeneralFiltersWidget::facetChip(const QString &group, int category, const QString &value) const
{
    // The group is the displayed label, which is translated for type and series, and the value
    // must match exactly. Chips of categories that are not shown do not exist and give nullptr.
    return m_facets ? m_facets->findChild<QWidget *>(
               QStringLiteral("facetChip:%1:%2:%3").arg(group).arg(category).arg(value))
                    : nullptr;
}

QWidget *ProductsGeneralFiltersWidget::groupLink(const QString &group, const QString &link) const
{
    // The link part is "selectAll" or "reset". Since a Reset link is built only when there is
    // something to reset, nullptr for it also tells that the group has none.
    return m_facets ? m_facets->findChild<QWidget *>(QStringLiteral("link:%1:%2").arg(group, link)) : nullptr;
}
