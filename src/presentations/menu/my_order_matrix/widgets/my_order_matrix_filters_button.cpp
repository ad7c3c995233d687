/*
 * Ties the glowing button to the controller's filters. A notifier keeps its tooltip and active
 * look in step with the time view, and a press starts a coroutine that opens the panel, waits for
 * it to close and passes a changed choice back to the controller.
 */
#include "my_order_matrix_filters_button.h"

#include "my_order_matrix_filters_widget.h"

#include "constants/app_type_scale.h"
#include "controllers/my_order_matrix/my_order_matrix_controller.h"
#include "core/detached_task.h"
#include "l10n/text_accessors.h"
#include "widgets/base/dialog_completion.h"

#include <QPointer>
#include <QTimer>

MyOrderMatrixFiltersButton::MyOrderMatrixFiltersButton(QWidget *parent)
    : FiltersGlowButton(
        QStringLiteral("MyOrderMatrixFiltersButton"), AppTypeScale::sectionTitle,
        [this] {
            launchDetached(showFilters(), QStringLiteral("MyOrderMatrixFiltersButton"), QStringLiteral("the filters"));
        },
        parent)
{
    // The notifier is kept in a member because destroying it ends the subscription. Subscribing
    // doesn't run the callback, hence the direct `refresh()` after it.
    m_refreshNotifier = MyOrderMatrixController::instance().bindableRefresh().addNotifier([this] { refresh(); });
    refresh();
}

void MyOrderMatrixFiltersButton::refresh()
{
    const MyOrderMatrixOrderTimeViewEnum view = MyOrderMatrixController::instance().filters().timeView;
    const bool active = view != MyOrderMatrixOrderTimeViewEnum::default_;
    setTooltipText(active ? QStringLiteral("\u2022 ") + Tr::constantSort() + QStringLiteral(" \u2013\u2013 \"")
                                + MyOrderMatrixFiltersWidget::sortingOption(view) + QLatin1Char('"')
                          : QString());
    setActive(active);
}

QCoro::Task<void> MyOrderMatrixFiltersButton::showFilters()
{
    // The button or the panel may be destroyed during the wait, so both are checked before use.
    QPointer<MyOrderMatrixFiltersButton> self(this);
    const MyOrderMatrixFiltersParamsEntity start = MyOrderMatrixController::instance().filters();
    auto *panel = new MyOrderMatrixFiltersWidget(button(), start);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<MyOrderMatrixFiltersWidget> guard(panel);
    co_await openDialogAndWait(panel);
    if (!self || !guard)
        co_return;
    const std::optional<MyOrderMatrixFiltersParamsEntity> result = guard->result();
    // No result means the panel was dismissed without applying.
    if (!result || *result == start)
        co_return;
    // Applied after the frame, so the panel is gone before the list regroups.
    const MyOrderMatrixFiltersParamsEntity chosen = *result;
    // With the button as context, the call is dropped if the button is destroyed first.
    QTimer::singleShot(0, this, [chosen] { MyOrderMatrixController::instance().setFilters(chosen); });
}
