#include "quote_order_filters_icon_button.h"

#include "widgets/base/plain_label.h"
#include "constants/app_type_scale.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "controllers/settings/settings_controller.h"
#include "functions/filters/quote_order_matrix_filters_texts.h"
#include "widgets/base/widget_glow.h"
#include "widgets/shared/filters_glyph_button.h"

#include <QHBoxLayout>

QuoteOrderFiltersIconButton::QuoteOrderFiltersIconButton(std::function<void()> onPressed, QBindable<int> tabIndex,
                                                         QWidget *parent)
    : QWidget(parent), m_onPressed(std::move(onPressed)), m_tabIndex(tabIndex)
{
    setObjectName(QStringLiteral("QuoteOrderFiltersIconButton"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_box = new QHBoxLayout(this);
    m_box->setContentsMargins(0, 0, 0, 0);
    m_button = new FiltersGlyphButton(AppTypeScale::control, this);
    m_box->addWidget(m_button);
    connect(m_button, &QAbstractButton::clicked, this, [this] {
        if (m_onPressed)
            m_onPressed();
    });
    if (m_tabIndex.isValid())
        m_tabNotifier = m_tabIndex.addNotifier([this] { refresh(); });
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
    return nullptr;
}

void QuoteOrderFiltersIconButton::refresh()
{
    const QuoteOrderMatrixFiltersParamsEntity *record = currentRecord();
    const int tab = m_tabIndex.isValid() ? m_tabIndex.value() : 0;
    const bool active = record && QuoteOrderMatrixFiltersTexts::isButtonActive(*record, tab);
    m_button->setToolTip(PlainLabel::toolTip(
        QuoteOrderMatrixFiltersTexts::tooltip(record, tab, SettingsController::instance().vtxAndChangeAms())));
    if (active == m_button->isActive() && active == bool(m_glow))
        return;
    m_button->setActive(active);
    FiltersGlyphButton::placeGlowing(m_button, m_box, m_glow);
}

bool QuoteOrderFiltersIconButton::isActive() const
{
    return m_button->isActive();
}

QString QuoteOrderFiltersIconButton::tooltipText() const
{
    return m_button->toolTip();
}

QWidget *QuoteOrderFiltersIconButton::button() const
{
    return m_button;
}
