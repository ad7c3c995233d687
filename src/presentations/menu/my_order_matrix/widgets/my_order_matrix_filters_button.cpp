#include "my_order_matrix_filters_button.h"

#include "widgets/base/plain_label.h"
#include "my_order_matrix_filters_widget.h"

#include "constants/app_type_scale.h"
#include "controllers/my_order_matrix/my_order_matrix_controller.h"
#include "core/detached_task.h"
#include "l10n/text_accessors.h"
#include "widgets/base/dialog_completion.h"
#include "widgets/base/widget_glow.h"
#include "widgets/shared/filters_glyph_button.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>

MyOrderMatrixFiltersButton::MyOrderMatrixFiltersButton(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MyOrderMatrixFiltersButton"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_box = new QHBoxLayout(this);
    m_box->setContentsMargins(0, 0, 0, 0);
    m_button = new FiltersGlyphButton(AppTypeScale::sectionTitle, this);
    m_box->addWidget(m_button);
    connect(m_button, &QAbstractButton::clicked, this, [this] {
        launchDetached(showFilters(), QStringLiteral("MyOrderMatrixFiltersButton"), QStringLiteral("the filters"));
    });
    m_refreshNotifier = MyOrderMatrixController::instance().bindableRefresh().addNotifier([this] { refresh(); });
    refresh();
}

void MyOrderMatrixFiltersButton::refresh()
{
    const MyOrderMatrixOrderTimeViewEnum view = MyOrderMatrixController::instance().filters().timeView;
    const bool active = view != MyOrderMatrixOrderTimeViewEnum::default_;
    m_button->setToolTip(
        PlainLabel::toolTip(active ? QStringLiteral("\u2022 ") + Tr::constantSort() + QStringLiteral(" \u2013\u2013 \"")
                                         + MyOrderMatrixFiltersWidget::sortingOption(view) + QLatin1Char('"')
                                   : QString()));
    if (active == m_button->isActive() && active == bool(m_glow))
        return;
    m_button->setActive(active);
    FiltersGlyphButton::placeGlowing(m_button, m_box, m_glow);
}

QCoro::Task<void> MyOrderMatrixFiltersButton::showFilters()
{
    QPointer<MyOrderMatrixFiltersButton> self(this);
    const MyOrderMatrixFiltersParamsEntity start = MyOrderMatrixController::instance().filters();
    auto *panel = new MyOrderMatrixFiltersWidget(m_button, start);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<MyOrderMatrixFiltersWidget> guard(panel);
    co_await openDialogAndWait(panel);
    if (!self || !guard)
        co_return;
    const std::optional<MyOrderMatrixFiltersParamsEntity> result = guard->result();
    if (!result || *result == start)
        co_return;
    // Applied after the frame, so the panel is gone before the list regroups.
    const MyOrderMatrixFiltersParamsEntity chosen = *result;
    QTimer::singleShot(0, this, [chosen] { MyOrderMatrixController::instance().setFilters(chosen); });
}

bool MyOrderMatrixFiltersButton::isActive() const
{
    return m_button->isActive();
}

QString MyOrderMatrixFiltersButton::tooltipText() const
{
    return m_button->toolTip();
}

QWidget *MyOrderMatrixFiltersButton::button() const
{
    return m_button;
}
