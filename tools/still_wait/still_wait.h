#pragma once

#include <QList>
#include <QStringList>

#include <chrono>
#include <functional>

class QObject;

// Waiting until the app comes to rest, before checking that something did not happen or taking a
// picture of a window: the tests' helpers and the kit gallery's screenshots wait this one way.
namespace StillWait {

// Runs the event loop until it is quiet: no request of the app and no worker of its pool is under
// way, the loop has run dry, `pending` names nothing, and what `roots` and the objects below them
// have under way has come to rest (a timer that fires once has fired, an animation that runs to an
// end has ended, a repeating timer has ticked once more), for a few turns in a row. Work put off
// with QTimer::singleShot is not seen: wait for its own condition first. Bounded: false, with what
// is still under way in the log, when the app is busy after `bound`.
[[nodiscard]] bool untilQuiet(const QList<QObject *> &roots, const std::function<QStringList()> &pending,
                              std::chrono::milliseconds bound);

// The same with every window shown now as a root: a picture of them holds still (a slide-in, a
// scroll, a popup's fade, a poll have ended).
[[nodiscard]] bool untilStill(std::chrono::milliseconds bound = std::chrono::seconds(10));

} // namespace StillWait
