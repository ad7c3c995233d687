/*
 * Starts the loads without awaiting either of them; the countries go through their shared source,
 * the partners through a detached coroutine.
 */
#include "presentations/menu/order_matrix/order_matrix_preloads.h"

#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "widgets/base/vd_countries_source.h"

namespace {

QCoro::Task<void> preloadChangeGroupPartners()
{
    // Whatever is thrown ends here, so launchDetached() gets a task that completes normally even
    // when the load fails.
    try {
        co_await SettingsController::instance().getChangeGroupPartners();
    } catch (...) {
        // The load reports its own failure.
    }
}

} // namespace

namespace OrderMatrixPreloads {

void countriesAndPartners(const QString &page)
{
    VDCountriesSource::shared().ensureLoaded();
    if (!SettingsController::instance().changeGroupPartners())
        launchDetached(preloadChangeGroupPartners(), page, QStringLiteral("CHANGE-group partners"));
}

} // namespace OrderMatrixPreloads
