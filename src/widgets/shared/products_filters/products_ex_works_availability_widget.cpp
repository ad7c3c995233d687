/*
 * Builds a page of ex-works and availability switches bound to the shared column visibility
 * controller, whose rules carry out each flip. Everything is decided in the constructor: it first
 * connects the reset, then checks rights and columns, and either leaves the page blank or fills a
 * scroll area row by row. Rights and column states are read once there, so the set of rows stays
 * fixed for the life of the widget.
 */
#include "products_ex_works_availability_widget.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/catalog/products_column_visibility_rules.h"
#include "controllers/catalog/products_data_visibility_controller.h"
#include "controllers/settings/settings_controller.h"
#include "l10n/text_accessors.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/shared/products_filters/products_filters_look.h"
#include "widgets/shared/products_filters/products_filters_memory.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr qreal kExWorksSwitchWidth = 44;
} // namespace

ProductsExWorksAvailabilityWidget::ProductsExWorksAvailabilityWidget(ProductsFiltersResetSignal *reset,
                                                                     AppAccessLevelEntity al, QWidget *parent)
    : QWidget(parent)
{
    namespace R = ProductsColumnVisibilityRules;
    using C = ProductsDataVisibilityController;
    setObjectName(QStringLiteral("ProductsExWorksAvailabilityWidget"));
    C &c = C::instance();
    // Connected before the early return below, so a reset also clears these choices while the page
    // is blank.
    if (reset)
        connect(reset, &ProductsFiltersResetSignal::flipped, this, [] {
            R::resetExWorksAndAvailability(C::instance());
            SettingsController &settings = SettingsController::instance();
            // The price country and currency go back to their first entries along with the
            // filters, although this page has no rows for them.
            settings.setSelectedPriceCountryIndex(0);
            settings.setSelectedPriceCurrencyIndex(0);
        });
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Needs one of the two rights and one of the two columns, in any pairing. With stockQty
    // allowed, the stock column off and the stock colour column on, the result is (true) && (false
    // || true), so the page is filled.
    const bool showExWorks = (al.stockQty || al.stockColor) && (c.stockColumn() || c.stockColorColumn());
    // A blank page has a layout with a stretch but no scroll area and no rows, so rowLabels() has
    // nothing to list.
    if (!showExWorks) {
        outer->addStretch(1);
        return;
    }
    const bool showIncoming = al.uaeIncoming || al.chinaIncoming;
    auto *scroll = BareScrollArea::make(this, BareScrollArea::Trait::clearViewport);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(AppSpacing::cardPadding, AppSpacing::cardPadding, AppSpacing::cardPadding,
                               AppSpacing::cardPadding);
    column->setSpacing(AppSpacing::inlineGap);
    const QColor rowColor = styles().colors().textColor;
    // Captures locals by reference, so it may be called only inside this constructor. The handlers
    // passed to it live on in the rows and must not refer to locals.
    auto row = [&](const QString &text, QBindable<bool> value, std::function<void(bool)> onChange) {
        column->addWidget(ProductsFiltersLook::switchRow(text, AppTypeScale::control, rowColor, value,
                                                         kExWorksSwitchWidth, std::move(onChange), content));
    };
    // Returns the handler for one location. `where` is copied, as it's a parameter that ends with
    // this call, while `c` refers to the controller's shared instance. The row passes on only its
    // own location and new state, so whatever happens to the other locations is up to
    // setExWorks().
    auto location = [&c](R::ExWorksLocation where) { return [&c, where](bool v) { R::setExWorks(c, where, v); }; };
    auto availability = [&c](R::Availability which) {
        return [&c, which](bool v) { R::setAvailability(c, which, v); };
    };

    column->addWidget(ProductsFiltersLook::caption(Tr::constantExWorks(), content));
    column->addSpacing(AppSpacing::inlineGap);
    row(QStringLiteral("Dubai, UAE"), c.bindableExWorksDubai(), location(R::ExWorksLocation::dubai));
    row(QStringLiteral("Shenzhen, China"), c.bindableExWorksShenzhen(), location(R::ExWorksLocation::shenzhen));
    row(QStringLiteral("India"), c.bindableExWorksIndia(), location(R::ExWorksLocation::india));
    row(QStringLiteral("Delaware, USA"), c.bindableExWorksDelaware(), location(R::ExWorksLocation::delaware));
    column->addSpacing(AppSpacing::groupGap);
    column->addWidget(ProductsFiltersLook::divider(content));
    column->addSpacing(AppSpacing::groupGap);
    column->addWidget(ProductsFiltersLook::caption(Tr::constantAvailability(), content));
    column->addSpacing(AppSpacing::inlineGap);
    row(Tr::constantReadyStock(), c.bindableReadyStockFilter(), availability(R::Availability::readyStock));
    if (showIncoming)
        row(Tr::constantIncomingStock(), c.bindableIncomingStockFilter(), availability(R::Availability::incomingStock));
    row(Tr::constantOutOfStock(), c.bindableOutOfStockFilter(), availability(R::Availability::outOfStock));
    // Tied to the same right as the minimum stock column in the columns list.
    if (al.isAdminOrInternal)
        row(Tr::constantLowStock(), c.bindableLowStockFilter(), availability(R::Availability::lowStock));
    column->addStretch(1);
    // Done once the layout is filled, since QScrollArea expects the widget's layout to exist by
    // then. It also takes ownership of `content`, which was made without a parent.
    scroll->setWidget(content);
    outer->addWidget(scroll);
    // Reached only when the page has content; a blank one has no scroll position to keep.
    ProductsFiltersMemory::rememberScroll(scroll, QString::fromLatin1(ProductsFiltersMemory::exWorksPageKey));
}

// Finds only rows made in the constructor, so the label of a row left out for lack of rights has
// no match.
QWidget *ProductsExWorksAvailabilityWidget::row(const QString &label) const
{
    return ProductsFiltersLook::switchRowOf(this, label);
}

QStringList ProductsExWorksAvailabilityWidget::rowLabels() const
{
    return ProductsFiltersLook::switchRowLabels(this);
}
