#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

class QWidget;

// The app's start-up, run once on the UI thread after the host made its hidden window.
namespace AppMain {

// The one fixed pause of the start-up: after the controllers exist, before the forced sign-out
// rule, the language and the root view.
inline constexpr std::chrono::milliseconds forceLogoutDelay{50};

// Waits `length` on a precise timer: the pause lasts what it says, where a coarse timer may end it
// a few milliseconds early or late.
QCoro::Task<void> fixedPause(std::chrono::milliseconds length = forceLogoutDelay);

// Returns false when the app cannot run in the given window. The rest of the start-up (stores,
// sign-in, controllers, forced sign-out, language, root view) goes on from the event loop.
bool start(QWidget *hostWindow, const QStringList &arguments);

// The guarded steps: environment, data folder, database, the stored sign-in (its refresh
// deferred), the process-wide controllers, 50 ms, the forced sign-out rule. The first failure
// ends them and goes to the global error handler. `duringPause` runs in the 50 ms, before the
// rule, only when the rule is to leave the session as it is (its own failure is reported and the
// steps go on).
QCoro::Task<void> runGuardedSteps(QString appSupportFolder, QString workingFolder,
                                  std::function<void()> duringPause = {});

// Creates the process-wide controllers in their fixed order; a type already registered keeps
// its instance.
void initGetControllers();

// Calls every section's registerSection(): its routes, its sign-in and sign-out steps, its
// synchronisation and poll hooks, its entries in the shell. A new section adds one line here.
void registerSections();

} // namespace AppMain
