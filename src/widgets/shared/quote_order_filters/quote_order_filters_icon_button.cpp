/*
 * Keeps the filter button's glow and tooltip in step with the matrix on the current page. Changes
 * of the tab or of either matrix's refresh flag all lead to the same refresh, which reads the
 * state afresh and takes nothing from the notification.
 */
#include "quote_order_filters_icon_button.h"

#include "constants/app_type_scale.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "controllers/settings/settings_controller.h"
#include "functions/filters/quote_order_matrix_filters_texts.h"

QuoteOrderFiltersIconButton::QuoteOrderFiltersIconButton(std::function<void()> onPressed, QBindable<int> tabIndex,
                                                         QWidget *parent)
    : FiltersGlowButton(QStringLiteral("QuoteOrderFiltersIconButton"), AppTypeScale::control, std::move(onPressed),
                        parent),
      m_tabIndex(tabIndex)
{
    // Without a valid bindable there is nothing to observe, and refresh counts the tab as 0.
    if (m_tabIndex.isValid())
        m_tabNotifier = m_tabIndex.addNotifier([this] { refresh(); });
    // The notifiers are members because a QPropertyNotifier unsubscribes when destroyed; as locals
    // they would end with the constructor.
    m_quoteNotifier = QuoteMatrixController::instance().bindableRefresh().addNotifier([this] { refresh(); });
    m_orderNotifier = OrderMatrixController::instance().bindableRefresh().addNotifier([this] { refresh(); });
    refresh();
}

const QuoteOrderMatrixFiltersParamsEntity *QuoteOrderFiltersIconButton::currentRecord() const
{
    const QString page = FiltersManagerController::instance().currentPage();
    if (page == QLatin1String("quoteMatrix"))
        return &QuoteMatrixController::instance().filters();
    if (page == QLatin1String("orderMatrix"))
        return &OrderMatrixController::instance().filters();
    // On any other page there is no record, so the button turns inactive.
    return nullptr;
}

void QuoteOrderFiltersIconButton::refresh()
{
    const QuoteOrderMatrixFiltersParamsEntity *record = currentRecord();
    const int tab = m_tabIndex.isValid() ? m_tabIndex.value() : 0;
    const bool active = record && QuoteOrderMatrixFiltersTexts::isButtonActive(*record, tab);
    setTooltipText(
        QuoteOrderMatrixFiltersTexts::tooltip(record, tab, SettingsController::instance().vtxAndChangeAms()));
    setActive(active);
}
