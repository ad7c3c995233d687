/*
 * Assembles the search bar of a matrix page by filling the options of the shared in-page search
 * bar. The page name picks the filter state whose search text the field is bound to. Two factories
 * go along: one makes the filter button, the other the filter panel, and both read the same
 * selected tab.
 */
#include "quote_order_in_page_search_bar_widget.h"

#include "controllers/catalog/filters_controller.h"
#include "widgets/search_bar/vd_in_page_search_bar_widget.h"
#include "widgets/shared/quote_order_filters/quote_order_filters_icon_button.h"
#include "widgets/shared/quote_order_filters/quote_order_filters_widget.h"

#include <QHBoxLayout>

QuoteOrderInPageSearchBarWidget::QuoteOrderInPageSearchBarWidget(QuoteOrderMatrixFiltersHolder &matrix,
                                                                 QuoteOrderInPageSearchBarOptions options,
                                                                 QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QuoteOrderInPageSearchBarWidget"));
    FiltersController &filters = FiltersController::instance(options.pageName);
    VDInPageSearchBarOptions kit;
    kit.label = options.pageLabel;
    kit.parentFocusScope = options.parentFocusScope;
    kit.width = 270;
    kit.onRegisterHide = std::move(options.registerHideFilters);
    kit.filtersMinWidth = QuoteOrderFiltersWidget::minPanelWidth;
    kit.filtersMaxWidth = QuoteOrderFiltersWidget::maxPanelWidth;
    kit.filtersWidthFactor = QuoteOrderFiltersWidget::panelWidthFactor;
    const QBindable<int> tabIndex = options.tabIndex;
    kit.filtersButtonFactory = [tabIndex](std::function<void()> open, QWidget *parent) -> QWidget * {
        return new QuoteOrderFiltersIconButton(std::move(open), tabIndex, parent);
    };
    // The panel factory keeps this plain pointer, so the matrix has to outlive the bar and the
    // panels it builds.
    QuoteOrderMatrixFiltersHolder *held = &matrix;
    const QString key = options.pageName;
    std::function<void()> onReset = std::move(options.onResetFilters);
    // `onReset` is captured and passed on as a copy, so each panel built gets its own, while
    // `close` belongs to one call and is moved.
    kit.filtersBuilder = [held, key, tabIndex, onReset](QWidget *parent, std::function<void()> close) -> QWidget * {
        return new QuoteOrderFiltersWidget(*held, key, tabIndex, std::move(close), onReset, {}, parent);
    };
    auto *box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    m_bar = new VDInPageSearchBarWidget(QBindable<std::optional<QString>>(filters.bindableSearchText()), std::move(kit),
                                        this);
    box->addWidget(m_bar);
}

QuoteOrderFiltersIconButton *QuoteOrderInPageSearchBarWidget::filtersButton() const
{
    // Null when the bar's button is not of this type.
    return qobject_cast<QuoteOrderFiltersIconButton *>(m_bar->filtersButton());
}

QWidget *QuoteOrderInPageSearchBarWidget::filtersPanel() const
{
    return m_bar->filtersPanel();
}

void QuoteOrderInPageSearchBarWidget::setFocusSignal(QBindable<bool> focusSignal)
{
    m_bar->setFocusSignal(focusSignal);
}
