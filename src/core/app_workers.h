#pragma once

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

// The threads the app's own work runs on away from the UI thread. Every job of the app goes to
// this pool, or to a pool that a part keeps for one narrow job of its own (the store's one thread,
// the guide's preparations); none goes to Qt's global pool, which stays Qt's: the raster engine
// hands the parts of a large fill to it and waits for them, so a paint would wait behind the app's
// jobs whenever they held every thread there.
namespace AppWorkers {

// The pool, made on first use with a thread for every core and kept to the end of the program.
// What it still runs is finished, and its threads joined, when the application object goes (before
// the GUI is torn down) and again at exit for a program without one.
[[nodiscard]] QThreadPool &pool();

// function(args...) on the pool, as QtConcurrent::run runs it: the arguments are copied or moved
// into the job, and the future holds the result or what the function threw.
template<class Function, class... Args>
auto run(Function &&function, Args &&...args)
{
    return QtConcurrent::run(&pool(), std::forward<Function>(function), std::forward<Args>(args)...);
}

// The same on `threads`, a pool of a part's own.
template<class Function, class... Args>
auto runOn(QThreadPool &threads, Function &&function, Args &&...args)
{
    return QtConcurrent::run(&threads, std::forward<Function>(function), std::forward<Args>(args)...);
}

} // namespace AppWorkers
