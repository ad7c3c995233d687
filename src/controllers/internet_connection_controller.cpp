/*
 * Waits out a short delay on initialisation, then starts the app's load and synchronisation as a
 * detached task and reports its failure.
 */
#include "internet_connection_controller.h"

#include "core/failure_report.h"
#include "core/shared_task.h"
#include "core/detached_task.h"
#include "controllers/app_controller.h"

#include <QCoroTimer>

namespace {

QCoro::Task<void> firstRun()
{
    co_await QCoro::sleepFor(InternetConnectionController::firstRunDelay);
    AppController &app = AppController::instance();
    auto run = app.loadAndSyncAppData();
    try {
        co_await SharedTask::wait(run);
    } catch (...) {
        // Only the failed run is dropped, so that it is not kept as the current one; a run that
        // has replaced it meanwhile stays.
        if (app.syncFuture == run)
            app.syncFuture.reset();
        reportUnexpectedError(std::current_exception(), QStringLiteral("synchronisation"), QStringLiteral("first run"));
    }
}

} // namespace

void InternetConnectionController::onInit()
{
    launchDetached(firstRun(), QStringLiteral("synchronisation"), QStringLiteral("first run"));
}
