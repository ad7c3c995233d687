// The real bundle at rest: the host program started as a whole process against the sample
// back-end, left alone once it settled (its first sync, the session refresh and the server
// notifications' cards over), and its processor time over a quiet spell read from /proc (every
// thread's run time), against empty_widgets_window started the same way and idling the same
// spell. Twice: signed out (the sign-in page), and signed in as the demo partner, whose server
// notifications the back-end holds, so that the bell's red dot glows all along. Each started
// program's output is kept and printed after its spell; a signed-in spell counts only when the
// sign-in is still stored when it starts (the app signs out at its start a store that lacks the
// current forced sign-out marker) and the UI thread wakes for the glow's frames all along.
//
// The bundle's back-end address is the one its build was configured with (VTX_BACKEND_URL), a
// fixed loopback port that another program on a shared machine may hold: the program runs itself
// again in a network namespace of its own (unshare), where that port is free, and serves the
// sample back-end there.
#include "bench_main.h"
#include "app/force_logout_script.h"
#include "app/local_data_folder_chooser.h"
#include "controllers/auth_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/env.h"
#include "core/local_data_folder.h"
#include "data/models/remote/params/auth_login_params_model.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#endif

namespace {

double envSeconds(const char *name, double fallback)
{
    bool ok = false;
    const double seconds = qEnvironmentVariable(name).toDouble(&ok);
    return ok && seconds > 0 ? seconds : fallback;
}

// The least time the started program is left to settle, and the spell measured after it.
double settleSeconds()
{
    return envSeconds("VTX_IDLE_SETTLE_SECONDS", 10.0);
}

double spellSeconds()
{
    return envSeconds("VTX_IDLE_SECONDS", 5.0);
}

// The processor time of every thread of a process, in seconds, by thread id with its name: the
// scheduler's run time in nanoseconds (schedstat), else the clock ticks of the thread's stat line.
// Empty once the process has ended.
struct ThreadTime {
    QString name;
    double seconds = 0;
};
using ThreadTimes = QMap<QString, ThreadTime>;

ThreadTimes threadCpuSeconds(qint64 pid)
{
    ThreadTimes byThread;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &thread : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(thread + QStringLiteral("/comm")));
        ThreadTime &time = byThread[thread];
        time.name = comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll().trimmed()) : QStringLiteral("?");
        QFile schedstat(tasks.filePath(thread + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly)) {
            time.seconds = schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
            continue;
        }
        QFile stat(tasks.filePath(thread + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // The fields after the command's closing parenthesis: utime and stime are the 12th and 13th.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() >= 13)
            time.seconds = (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
    }
    return byThread;
}

// What the threads spent from one reading to the next, by thread name: a thread started in
// between counts from its start; one that ended in between (an idle pool thread expiring) counts
// nothing, rather than taking its whole past off the sum.
QMap<QString, double> spentBetween(const ThreadTimes &from, const ThreadTimes &to)
{
    QMap<QString, double> byName;
    for (auto it = to.cbegin(); it != to.cend(); ++it)
        byName[it->name] += it->seconds - from.value(it.key()).seconds;
    return byName;
}

// How often the process's main (UI) thread has been switched out, waiting or preempted: once or
// twice a frame while something animates, next to nothing at rest. -1 once it has ended.
qint64 uiThreadSwitches(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/task/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    qint64 switches = 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
            switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return switches;
}

double total(const QMap<QString, double> &byName)
{
    double sum = 0;
    for (double seconds : byName)
        sum += seconds;
    return sum;
}

void waitMs(int ms)
{
    QEventLoop loop;
    // A precise timer: a coarse one may end a spell 5 % early or late.
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// A home of its own for each started program: its working folder, whose parent holds the data
// folder the app picks when none was chosen before, and empty platform folders.
struct IdleHome {
    QTemporaryDir root;
    QString work = root.filePath(QStringLiteral("work"));
    QString dataFolder = root.filePath(QString::fromLatin1(LocalDataFolderChooser::hiddenFolderName));
    // What the started program writes, both channels.
    QString log = root.filePath(QStringLiteral("output.log"));

    IdleHome()
    {
        for (const QString &folder : {work, dataFolder, root.filePath(QStringLiteral("home/config"))})
            QDir().mkpath(folder);
    }

    [[nodiscard]] QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("VTX_QUIT_AT_FIRST_PAINT"));
        environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("home/data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("home/config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("home/cache")));
        return environment;
    }
};

// The sample back-end on the port the bundle was built to call.
class IdleBackend final {
public:
    ~IdleBackend()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    bool start()
    {
        Env::load();
        const int port = QUrl(Env::value(QStringLiteral("APP_GET_NOTIFICATIONS_API_URL"))).port();
        if (port <= 0)
            return false;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A short catalog: the first sync is not what this benchmark times.
        environment.insert(QStringLiteral("VTX_SAMPLE_CATALOG_SIZE"), QStringLiteral("20"));
        m_process.setProcessEnvironment(environment);
        m_process.setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_LINUX
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
        m_process.start(QStringLiteral(VTX_SAMPLE_BACKEND_PROGRAM), {QStringLiteral("--port"), QString::number(port)});
        if (!m_process.waitForStarted())
            return false;
        QElapsedTimer guard;
        guard.start();
        while (!m_process.canReadLine() && guard.elapsed() < 10000)
            m_process.waitForReadyRead(100);
        return m_process.readLine().contains(QByteArray::number(port));
    }

private:
    QProcess m_process;
};

std::unique_ptr<IdleBackend> &heldBackend()
{
    static std::unique_ptr<IdleBackend> held;
    return held;
}

// The back-end, started on first use; null when it did not start.
IdleBackend *sharedBackend()
{
    static bool started = false;
    auto &held = heldBackend();
    if (!held) {
        held = std::make_unique<IdleBackend>();
        started = held->start();
    }
    return started ? held.get() : nullptr;
}

// Ended while the application object exists: the process object needs it.
const BenchCleanup stopBackend([] { heldBackend().reset(); });

// Runs the program again in a network namespace of its own, its loopback up, unless it runs in
// one already (VTX_IDLE_OWN_NETWORK) or the namespace cannot be made. Arguments from /proc.
const BenchPreparation ownNetwork([] {
#ifdef Q_OS_LINUX
    if (qEnvironmentVariableIsSet("VTX_IDLE_OWN_NETWORK"))
        return;
    if (QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-rn"), QStringLiteral("true")}) != 0) {
        std::printf("no network namespace of its own: the back-end takes the bundle's port on this machine\n");
        return;
    }
    QFile cmdline(QStringLiteral("/proc/self/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return;
    QList<QByteArray> arguments = cmdline.readAll().split('\0');
    if (!arguments.isEmpty() && arguments.last().isEmpty())
        arguments.removeLast();
    const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
    QList<QByteArray> command{"unshare", "-rn", "sh", "-c", "ip link set lo up && exec \"$0\" \"$@\"", self};
    command.append(arguments.mid(1));
    std::vector<char *> argv;
    for (QByteArray &argument : command)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    qputenv("VTX_IDLE_OWN_NETWORK", "1");
    std::fflush(stdout);
    ::execvp("unshare", argv.data());
    std::printf("could not run itself in a network namespace of its own\n");
#endif
});

// Leaves in the home's data folder a store whose sign-in the app restores at its start: the
// sign-in, and the forced sign-out marker of this build as the app stores it at a start with
// nobody signed in (without it the app signs the user out at its start).
bool signInBeforehand(const IdleHome &home, const QString &email, const QString &password)
{
    qputenv("XDG_CONFIG_HOME", home.root.filePath(QStringLiteral("home/config")).toUtf8());
    LocalDataFolder::setExternalDirPath(home.dataFolder);
    AppDatabase::load(home.dataFolder);
    AuthLoginParamsModel params;
    params.email = email;
    params.password = password;
    QCoro::waitFor(AuthController::instance().login(params));
    const bool signedIn = AuthController::instance().isLoggedIn();
    if (signedIn)
        QCoro::waitFor(SettingsController::instance().setForceLogoutId(
            Env::require(QString::fromLatin1(ForceLogoutScript::markerKey))));
    AppDatabase::instance()->close();
    return signedIn;
}

// Whether the store in the data folder holds a sign-in, read beside the running program.
bool signInStored(const IdleHome &home)
{
    const QString file = QString::fromLatin1(AppDatabase::instanceName) + QStringLiteral(".sqlite");
    const QByteArray path = QFile::encodeName(QDir(home.dataFolder).filePath(file));
    sqlite3 *db = nullptr;
    bool stored = false;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt *count = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM LoginLocalModel", -1, &count, nullptr) == SQLITE_OK
            && sqlite3_step(count) == SQLITE_ROW)
            stored = sqlite3_column_int64(count, 0) > 0;
        sqlite3_finalize(count);
    }
    sqlite3_close(db);
    return stored;
}

// The started program's output, each line indented under its name.
void printOutput(const QString &program, const IdleHome &home)
{
    QFile output(home.log);
    if (!output.open(QIODevice::ReadOnly))
        return;
    std::printf("  %s wrote:\n", qPrintable(QFileInfo(program).fileName()));
    for (const QByteArray &line : output.readAll().trimmed().split('\n'))
        std::printf("  | %s\n", line.constData());
}

struct AtRest {
    double cpuSeconds = -1;
    // The spell as it lasted, which the figures a second are taken over.
    double seconds = 0;
    // The UI thread's switches a second over the spell.
    double uiWakeups = 0;
};

// What a spell must have reached to count.
enum class Expected { anything, signedInGlowing };

// The least the UI thread wakes a second while the glow runs: its animation ticks every frame.
constexpr double glowWakeupsPerSecond = 20;

// Starts the program in the home, lets it settle, and reads its processor time over the spell.
AtRest measure(const QString &program, const IdleHome &home, benchmark::State &state,
               Expected expected = Expected::anything)
{
    QProcess child;
    child.setProcessEnvironment(home.environment());
    child.setWorkingDirectory(home.work);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setStandardOutputFile(home.log);
#ifdef Q_OS_LINUX
    child.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
    child.start(program, {});
    AtRest rest;
    if (!child.waitForStarted()) {
        state.SkipWithError(qPrintable(QStringLiteral("%1 did not start").arg(program)));
        return rest;
    }
    // Settled: the least settling time, then five seconds in a row each under a twentieth of a
    // core with the network thread idle (the first sync and its downloads, the server notifications'
    // cards and their fades behind it).
    waitMs(int(settleSeconds() * 1000));
    QElapsedTimer settling;
    settling.start();
    const QString network = QStringLiteral("QNetworkAccessM");
    for (int quiet = 0; quiet < 5 && settling.elapsed() < 180000;) {
        const ThreadTimes from = threadCpuSeconds(child.processId());
        waitMs(1000);
        const QMap<QString, double> spent = spentBetween(from, threadCpuSeconds(child.processId()));
        const bool still = total(spent) < 0.05 && spent.value(network) < 0.0005;
        quiet = still ? quiet + 1 : 0;
    }
    std::printf("  %s settled %.0f s after its start\n", qPrintable(QFileInfo(program).fileName()),
                settleSeconds() + double(settling.elapsed()) / 1000.0);
    const bool signedIn = expected == Expected::anything || signInStored(home);
    const qint64 switchesBefore = uiThreadSwitches(child.processId());
    const ThreadTimes before = threadCpuSeconds(child.processId());
    QElapsedTimer spell;
    spell.start();
    waitMs(int(spellSeconds() * 1000));
    const ThreadTimes after = threadCpuSeconds(child.processId());
    const qint64 switchesAfter = uiThreadSwitches(child.processId());
    rest.seconds = double(spell.nsecsElapsed()) / 1e9;
    rest.uiWakeups = double(switchesAfter - switchesBefore) / rest.seconds;
    if (before.isEmpty() || after.isEmpty() || child.state() != QProcess::Running) {
        state.SkipWithError(qPrintable(QStringLiteral("%1 ended before its spell at rest did").arg(program)));
    } else if (!signedIn) {
        state.SkipWithError("the bundle was no longer signed in when its spell began");
    } else if (expected == Expected::signedInGlowing && rest.uiWakeups < glowWakeupsPerSecond) {
        state.SkipWithError(
            qPrintable(QStringLiteral("the bundle's UI thread woke %1 times a second: the bell is not glowing")
                           .arg(rest.uiWakeups)));
    } else {
        const QMap<QString, double> byName = spentBetween(before, after);
        rest.cpuSeconds = total(byName);
        std::printf("  %s: the UI thread woke %.0f times a second\n", qPrintable(QFileInfo(program).fileName()),
                    rest.uiWakeups);
        for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
            const double spent = it.value();
            if (spent >= 0.0005)
                std::printf("  %s, threads named %s: %.1f ms\n", qPrintable(QFileInfo(program).fileName()),
                            qPrintable(it.key()), spent * 1000);
        }
    }
    child.terminate();
    if (!child.waitForFinished(10000)) {
        child.kill();
        child.waitForFinished();
    }
    printOutput(program, home);
    return rest;
}

// email: who is signed in when the bundle starts (nobody when empty).
void measureBundleAtRest(benchmark::State &state, const QString &email, const QString &password)
{
    if (!sharedBackend()) {
        state.SkipWithError("the sample back-end did not start on the bundle's port");
        return;
    }
    const double spell = spellSeconds();
    AtRest empty;
    AtRest bundle;
    for (auto _ : state) {
        IdleHome emptyHome;
        empty = measure(QStringLiteral(VTX_EMPTY_WINDOW_PROGRAM), emptyHome, state);
        IdleHome home;
        if (!email.isEmpty() && !signInBeforehand(home, email, password)) {
            state.SkipWithError("the demo account did not sign in");
            return;
        }
        if (!state.error_occurred())
            bundle = measure(QStringLiteral(VTX_HOST_PROGRAM), home, state,
                             email.isEmpty() ? Expected::anything : Expected::signedInGlowing);
    }
    if (state.error_occurred())
        return;
    // What each spent over the spell asked for, from its share of a core over the spell it had.
    const double bundleSpent = bundle.cpuSeconds * spell / bundle.seconds;
    const double emptySpent = empty.cpuSeconds * spell / empty.seconds;
    // Both can spend nothing at all over the spell: a millisecond added to each keeps the ratio of
    // two idle programs at 1.
    const double ratio = (bundleSpent + 1e-3) / (emptySpent + 1e-3);
    state.counters["bundle_core_percent"] = 100.0 * bundleSpent / spell;
    state.counters["empty_core_percent"] = 100.0 * emptySpent / spell;
    state.counters["ratio_vs_empty_window"] = ratio;
    std::printf("bundle at rest for %.1f s (after %.0f s to settle): %.1f ms of processor time, %.2f %% of a core; "
                "an empty Qt window %.1f ms, %.2f %%: ratio %.2f (1 ms added to each)\n",
                spell, settleSeconds(), bundleSpent * 1000, 100.0 * bundleSpent / spell, emptySpent * 1000,
                100.0 * emptySpent / spell, ratio);
}

void runBundleAtRest(benchmark::State &state, const QString &email, const QString &password)
{
    try {
        measureBundleAtRest(state, email, password);
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
}

} // namespace

// Signed out: the sign-in page at rest (goal: within 2 times the empty window).
static void BM_BundleAtRestSignedOut(benchmark::State &state)
{
    runBundleAtRest(state, {}, {});
}
BENCHMARK(BM_BundleAtRestSignedOut)->Unit(benchmark::kMillisecond)->Iterations(1);

// Signed in as the demo partner with server notifications held: the bell glowing (goal: within
// 1 % of a core).
static void BM_BundleAtRestSignedInWithNews(benchmark::State &state)
{
    runBundleAtRest(state, QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025"));
}
BENCHMARK(BM_BundleAtRestSignedInWithNews)->Unit(benchmark::kMillisecond)->Iterations(1);
