/*
 * Turns a page's options into two option sets, one for the bar and one for the search field around
 * it, and fills the widget with that field. The field makes the bar, which is fetched from it
 * once; later calls go through the field for suggestions and straight to the bar for the panel and
 * the focus signal. The filter button and its panel are handed over as factories, and only when
 * the page wants filters.
 */
#include "products_in_page_search_bar_widget.h"

#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "widgets/shared/products_filters/products_filters_icon_button.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/shared/products_filters/products_filters_widget.h"
#include "widgets/shared/products_filters/products_search_field_widget.h"

#include <QHBoxLayout>

ProductsInPageSearchBarWidget::ProductsInPageSearchBarWidget(ProductsInPageSearchBarOptions options, QWidget *parent)
    : QWidget(parent), m_showFilters(options.showFilters)
{
    setObjectName(QStringLiteral("ProductsInPageSearchBarWidget"));
    FiltersController &filters = FiltersController::instance(FiltersManagerController::instance().currentPage());
    VDInPageSearchBarOptions kit;
    kit.label = options.pageLabel;
    kit.parentFocusScope = options.parentFocusScope;
    // The callbacks and the suggestions are moved out of the options, so each can be read only
    // once; the bool flags stay readable further down.
    kit.onRegisterHide = std::move(options.registerHideFilters);
    kit.suggestions = std::move(options.suggestions);
    kit.onSelected = std::move(options.onSelected);
    kit.showFiltersButton = options.showFilters;
    kit.filtersMinWidth = ProductsFiltersWidget::minPanelWidth;
    kit.filtersMaxWidth = ProductsFiltersWidget::maxPanelWidth;
    kit.filtersWidthFactor = ProductsFiltersWidget::panelWidthFactor;
    if (options.showFilters) {
        kit.filtersButtonFactory = [](std::function<void()> open, QWidget *parent) -> QWidget * {
            return new ProductsFiltersIconButton(std::move(open), parent);
        };
        std::function<void()> onReset = std::move(options.onResetFilters);
        // The builder keeps its own copy of the reset callback, so it doesn't depend on the
        // options living on until a panel is built.
        kit.filtersBuilder = [onReset](QWidget *parent, std::function<void()> close) -> QWidget * {
            return new ProductsFiltersWidget(std::move(close), onReset, parent);
        };
    }
    auto *box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    Q_UNUSED(filters);
    ProductsSearchFieldOptions field;
    field.allowPinning = options.allowPinning;
    field.applyFilters = options.showFilters;
    field.partnerProducts = options.partnerProducts;
    field.onCategorySwitched = std::move(options.onCategorySwitched);
    m_field = new ProductsSearchFieldWidget(std::move(kit), std::move(field), this);
    // Must follow the field's construction, which makes the bar; the methods below use the pointer
    // without a check.
    m_bar = m_field->bar();
    box->addWidget(m_field);
}

QWidget *ProductsInPageSearchBarWidget::filtersButton() const
{
    return m_showFilters ? m_bar->filtersButton() : nullptr;
}

QWidget *ProductsInPageSearchBarWidget::filtersPanel() const
{
    return m_bar->filtersPanel();
}

void ProductsInPageSearchBarWidget::setFocusSignal(QBindable<bool> focusSignal)
{
    m_bar->setFocusSignal(focusSignal);
}

void ProductsInPageSearchBarWidget::setSuggestions(const QList<VDSearchSuggestion> &suggestions)
{
    m_field->setSuggestions(suggestions);
}
