/*
 * Puts together the filter panel for the page that is current when it is built: a header with
 * Reset and close, and below it either the General filters alone or a two-tab stack. The reset
 * signal is created first and handed to the parts, so each part resets itself without this class
 * knowing how. The tab controller drives the stack, and taps on the tab bar are stored per page.
 * reset() runs the page's callback, then the signal, then clears the shared controllers.
 */
#include "products_filters_widget.h"

#include "constants/app_colors.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/settings/settings_controller.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_button_base.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/vd_secondary_tabbar_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/shared/headed_column.h"
#include "widgets/shared/products_filters/products_columns_visibility_widget.h"
#include "widgets/shared/products_filters/products_ex_works_availability_widget.h"
#include "widgets/shared/products_filters/products_filters_look.h"
#include "widgets/shared/products_filters/products_filters_memory.h"
#include "widgets/shared/products_filters/products_general_filters_widget.h"

#include <QHBoxLayout>

#include <algorithm>
#include <cmath>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kFiltersHeaderHeight = 58;
constexpr int kFiltersTabBarHeight = 30;

// The header's close glyph.
class ProductsFiltersCloseButton final : public VDButtonBase {
public:
    explicit ProductsFiltersCloseButton(QWidget *parent) : VDButtonBase(parent)
    {
        setObjectName(QStringLiteral("filtersClose"));
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(AppSpacing::sectionBreak, AppSpacing::sectionBreak);
        setToolTip(Tr::buttonTooltipCloseWithEsc());
    }

protected:
    [[nodiscard]] VDButtonLook resolveLook(const VDButtonState &state) const override
    {
        VDButtonLook look;
        look.icon = AppColors::withOpacity(styles().colors().textColor, 0.75);
        // The tint stays unset while the button is at rest, so a background shows just on hover or
        // press.
        if (state.hovered || state.pressed)
            look.tint = AppColors::withOpacity(look.icon, 0.08);
        return look;
    }
    void paintContent(QPainter &p, const QRect &r, const VDButtonLook &look) override
    {
        p.setFont(VDKitPalette::iconFont(AppTypeScale::pageTitle));
        p.setPen(look.icon);
        p.drawText(r, Qt::AlignCenter, styles().icons().close.glyph());
    }
};

// Decides whether the constructor builds the tab bar and the Visibility tab or stops after the
// General filters.
bool filtersPageHasTabs(const QString &page)
{
    return page == QLatin1String("priceList") || page == QLatin1String("downloadPrice");
}

} // namespace

int ProductsFiltersWidget::panelWidthFor(int windowWidth)
{
    // A window of 1600 gives 720; one of 1000 gives 450, raised to 550; one of 2400 gives 1080,
    // cut to 950.
    return std::clamp(int(std::lround(panelWidthFactor * windowWidth)), minPanelWidth, maxPanelWidth);
}

ProductsFiltersWidget::ProductsFiltersWidget(std::function<void()> onHide, std::function<void()> onReset,
                                             QWidget *parent)
    : QWidget(parent), m_onHide(std::move(onHide)), m_onReset(std::move(onReset))
{
    setObjectName(QStringLiteral("ProductsFiltersWidget"));
    // Read once: reset() and the tab memory keep to this page even if the current page changes
    // while the panel exists.
    m_page = FiltersManagerController::instance().currentPage();
    m_resetSignal = new ProductsFiltersResetSignal(this);
    const auto [column, header, headerRow] =
        HeadedColumn::on(this, {AppSpacing::sectionGap, 0, 0, 0}, kFiltersHeaderHeight);
    headerRow->setSpacing(0);
    headerRow->addWidget(ProductsFiltersLook::label(Tr::constantFilters(), AppTypeScale::appBarTitle,
                                                    styles().colors().textColor, header, 500, 0.65));
    headerRow->addStretch(1);
    auto *reset =
        ProductsFiltersLook::link(Tr::constantReset(), styles().colors().errorColor, AppTypeScale::control, header);
    reset->setObjectName(QStringLiteral("filtersReset"));
    connect(reset, &QAbstractButton::clicked, this, &ProductsFiltersWidget::reset);
    m_resetButton = reset;
    headerRow->addWidget(reset);
    headerRow->addSpacing(AppSpacing::controlPadding);
    auto *close = new ProductsFiltersCloseButton(header);
    QPointer<ProductsFiltersWidget> self(this);
    // The owner may destroy the panel before the queued call runs. The panel is the timer's
    // context and the pointer is tested again, so in that case nothing is called.
    connect(close, &QAbstractButton::clicked, this, [self] {
        // On the next turn: the press handler returns first.
        QTimer::singleShot(0, self, [self] {
            if (self && self->m_onHide)
                self->m_onHide();
        });
    });
    m_closeButton = close;
    headerRow->addWidget(close);
    headerRow->addSpacing(AppSpacing::controlPadding);

    m_general = new ProductsGeneralFiltersWidget(m_resetSignal, this);
    // Returning here leaves the tab controller, the stack and both visibility parts null;
    // hasTabs() relies on that, and callers of the getters must expect nullptr.
    if (!filtersPageHasTabs(m_page)) {
        column->addWidget(m_general, 1);
        return;
    }
    const QStringList tabs{Tr::constantGeneral(), Tr::constantVisibility()};
    // The clamp keeps the stored index within the two tabs: a stored 5 would open tab 1.
    m_tabs = new VDTabController(int(tabs.size()), std::clamp(ProductsFiltersMemory::pageTabIndex(m_page), 0, 1), this);
    VDSecondaryTabbarOptions options;
    options.dividerHeight = 1;
    options.padding = QMargins(AppSpacing::controlPadding, 0, AppSpacing::controlPadding, 0);
    // The callback gets its own copy of the page name, so it does not reach into the panel.
    const QString page = m_page;
    auto *bar = new VDSecondaryTabbarWidget(
        tabs, m_tabs, [page](int i) { ProductsFiltersMemory::setPageTabIndex(page, i); }, this, options);
    bar->setFixedHeight(kFiltersTabBarHeight);
    column->addWidget(bar);
    m_body = new QStackedWidget(this);
    // The order of adding must match the tab order: General is stack page 0 and Visibility is page
    // 1, because tab indexes are used as stack indexes directly.
    m_body->addWidget(m_general);
    auto *visibility = new QWidget(m_body);
    auto *row = new QHBoxLayout(visibility);
    row->setContentsMargins(AppSpacing::blockGap, 0, AppSpacing::blockGap, 0);
    row->setSpacing(AppSpacing::sectionBreak);
    const AppAccessLevelEntity al = AuthController::instance().accessLevel();
    m_columns = new ProductsColumnsVisibilityWidget(m_resetSignal, al, visibility);
    m_exWorks = new ProductsExWorksAvailabilityWidget(m_resetSignal, al, visibility);
    row->addWidget(m_columns, 1);
    row->addWidget(m_exWorks, 1);
    m_body->addWidget(visibility);
    // The connection below reports later changes only, so the starting tab has to be applied by
    // hand.
    m_body->setCurrentIndex(m_tabs->index());
    connect(m_tabs, &VDTabController::indexChanged, m_body, [this](int index) { m_body->setCurrentIndex(index); });
    column->addWidget(m_body, 1);
}

ProductsFiltersWidget::~ProductsFiltersWidget() = default;

void ProductsFiltersWidget::reset()
{
    // The page's callback is foreign code that may delete the panel; the members below may be
    // touched only if the panel is still there.
    QPointer<ProductsFiltersWidget> self(this);
    if (m_onReset)
        m_onReset();
    if (!self)
        return;
    // The parts return to their defaults during this call, before the page's filters are cleared.
    m_resetSignal->flip();
    FiltersController::instance(m_page).clearFilters();
    SettingsController &settings = SettingsController::instance();
    // Setting the country first can make the General part rebuild its currency tabs while the old
    // currency index still stands; the next line then moves those tabs to 0.
    settings.setSelectedPriceCountryIndex(0);
    settings.setSelectedPriceCurrencyIndex(0);
}
