#include "dpi_scaling.h"
#include "engine_project.h"
#include "host_platform.h"
#include "host_start_up.h"
#include "theme_messages.h"

#include <QDirIterator>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString buildPath(const QString &relative)
{
    return qEnvironmentVariable("VTX_BUILD_DIR") + QLatin1Char('/') + relative;
}

QString sourcePath(const QString &relative)
{
    return qEnvironmentVariable("VTX_SOURCE_DIR") + QLatin1Char('/') + relative;
}

// A copy of a bundle to change; large files are linked, not copied.
bool copyBundle(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        const bool done =
            QFileInfo(file).size() > 16 * 1024 * 1024 ? QFile::link(file, target) : QFile::copy(file, target);
        if (!done)
            return false;
    }
    return true;
}

// A layout list without the lines naming `dropped`.
bool writeListWithout(const QString &from, const QString &to, const QString &dropped)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    for (const QByteArray &line : in.readAll().split('\n'))
        if (dropped.isEmpty() || line.trimmed() != dropped.toUtf8())
            out.write(line + '\n');
    return true;
}

struct Run {
    int exitCode = -1;
    QByteArray errors;
};

Run runProgram(const QString &program, const QStringList &arguments, const QString &workingFolder = QString())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardError()};
}

} // namespace

class TestHost : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void argumentsWithoutProgramPath_data();
    void argumentsWithoutProgramPath();
    void startUpRunsInItsOrder_data();
    void startUpRunsInItsOrder();
    void projectLooksBesideTheProgram_data();
    void projectLooksBesideTheProgram();
    void windowIsScaledForTheMonitor_data();
    void windowIsScaledForTheMonitor();
    void titleBarFollowsThemeMessages_data();
    void titleBarFollowsThemeMessages();
    void bundledAppPaintsItsFirstWindow();
    void bundledAppPaintsWithoutChartsOrWebEngine();
    void programWithoutItsAppExitsWithOne_data();
    void programWithoutItsAppExitsWithOne();
    void bundleCheck_data();
    void bundleCheck();
};

void TestHost::argumentsWithoutProgramPath_data()
{
    QTest::addColumn<QList<QByteArray>>("argv");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::newRow("none") << QList<QByteArray>{"/opt/vtx/vantorixdesk"} << QList<QByteArray>{};
    QTest::newRow("three") << QList<QByteArray>{"prog", "a", "b c", ""} << QList<QByteArray>{"a", "b c", ""};
    QTest::newRow("not UTF-8 becomes empty")
        << QList<QByteArray>{"prog", "ok", "bad\xff\xfe", "ü"} << QList<QByteArray>{"ok", "", "ü"};
}

void TestHost::argumentsWithoutProgramPath()
{
    QFETCH(QList<QByteArray>, argv);
    QFETCH(QList<QByteArray>, expected);
    std::vector<char *> raw;
    for (QByteArray &a : argv)
        raw.push_back(a.data());
    QCOMPARE(HostPlatform::commandLineArgumentsUtf8(int(raw.size()), raw.data()), expected);
}

// The shipped entry's order, with this platform's steps: console, apartment, arguments, window,
// loop; the apartment is left on both ways out, and no loop runs without a window.
void TestHost::startUpRunsInItsOrder_data()
{
    QTest::addColumn<bool>("windowMade");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("window made") << true << QStringList{"console",      "apartment", "arguments",
                                                        "window a|b c", "loop",      "apartment left"}
                                 << 0;
    QTest::newRow("window refused") << false
                                    << QStringList{"console", "apartment", "arguments", "window a|b c",
                                                   "apartment left"}
                                    << 1;
}

void TestHost::startUpRunsInItsOrder()
{
    QFETCH(bool, windowMade);
    QFETCH(QStringList, steps);
    QFETCH(int, exitCode);
    QByteArray program("vantorixdesk");
    QByteArray first("a");
    QByteArray second("b c");
    char *argv[] = {program.data(), first.data(), second.data()};
    QStringList done;
    HostStartUp startUp;
    startUp.setUpConsole = [&done] {
        HostPlatform::setUpConsole();
        done.append(QStringLiteral("console"));
    };
    startUp.enterComApartment = [&done] {
        HostPlatform::enterComApartment();
        done.append(QStringLiteral("apartment"));
    };
    startUp.arguments = [&done, &argv] {
        done.append(QStringLiteral("arguments"));
        std::vector<std::string> arguments;
        for (const QByteArray &a : HostPlatform::commandLineArgumentsUtf8(3, argv))
            arguments.push_back(a.toStdString());
        return arguments;
    };
    startUp.createWindow = [&done, windowMade](const std::vector<std::string> &arguments) {
        QStringList handed;
        for (const std::string &a : arguments)
            handed.append(QString::fromStdString(a));
        done.append(QStringLiteral("window ") + handed.join(QLatin1Char('|')));
        return windowMade;
    };
    startUp.runLoop = [&done] { done.append(QStringLiteral("loop")); };
    startUp.leaveComApartment = [&done] {
        HostPlatform::leaveComApartment();
        done.append(QStringLiteral("apartment left"));
    };
    QCOMPARE(startUp.run(), exitCode);
    QCOMPARE(done, steps);
}

void TestHost::projectLooksBesideTheProgram_data()
{
    QTest::addColumn<int>("os");
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("assets");
    QTest::newRow("linux") << int(HostOs::linux) << "/opt/vtx"
                           << "/opt/vtx/data/libapp.so"
                           << "/opt/vtx/data/assets";
    QTest::newRow("windows") << int(HostOs::windows) << "C:/Program Files/vtx"
                             << "C:/Program Files/vtx/data/libapp.dll"
                             << "C:/Program Files/vtx/data/assets";
}

void TestHost::projectLooksBesideTheProgram()
{
    QFETCH(int, os);
    QFETCH(QString, programFolder);
    QFETCH(QString, library);
    QFETCH(QString, assets);
    const EngineProject p =
        EngineProject::fromProgramFolder(programFolder, EngineProject::appLibraryFileName(HostOs(os)));
    QCOMPARE(p.appLibraryPath, library);
    QCOMPARE(p.assetsPath, assets);
    QCOMPARE(p.resolvedEntryPointName(), QByteArray("vtx_app_main"));
    // The build names the library as this system's host looks for it.
    if (HostOs(os) == currentHostOs()) {
        const QString built = buildPath(QStringLiteral("bundle/data/") + EngineProject::appLibraryFileName(HostOs(os)));
        QVERIFY2(QFileInfo::exists(built), qPrintable(built));
    }
}

void TestHost::windowIsScaledForTheMonitor_data()
{
    QTest::addColumn<unsigned>("dpi");
    QTest::addColumn<HostRect>("logical");
    QTest::addColumn<HostRect>("expected");
    const HostRect window{10, 10, 1280, 720};
    QTest::newRow("96 dpi, as given") << 96u << window << window;
    QTest::newRow("144 dpi (150 %)") << 144u << window << HostRect{15, 15, 1920, 1080};
    QTest::newRow("120 dpi (125 %): 12.5 truncated") << 120u << window << HostRect{12, 12, 1600, 900};
    QTest::newRow("168 dpi (175 %): 17.5 truncated") << 168u << window << HostRect{17, 17, 2240, 1260};
    // A monitor left of and above the main one: toward zero, not down.
    QTest::newRow("negative origin at 120 dpi")
        << 120u << HostRect{-10, -10, 1280, 720} << HostRect{-12, -12, 1600, 900};
}

void TestHost::windowIsScaledForTheMonitor()
{
    QFETCH(unsigned, dpi);
    QFETCH(HostRect, logical);
    QFETCH(HostRect, expected);
    const HostRect scaled = scaleForDpi(logical, dpi);
    QCOMPARE(QRect(scaled.x, scaled.y, scaled.width, scaled.height),
             QRect(expected.x, expected.y, expected.width, expected.height));
}

void TestHost::titleBarFollowsThemeMessages_data()
{
    QTest::addColumn<unsigned>("message");
    QTest::addColumn<QString>("setting"); // a null text: no setting named
    QTest::addColumn<bool>("reapplies");
    constexpr unsigned kSize = 0x0005;
    QTest::newRow("colorisation change") << ThemeMessages::kColorizationColorChanged << QString() << true;
    QTest::newRow("app-mode switch") << ThemeMessages::kSettingChange << "ImmersiveColorSet" << true;
    QTest::newRow("another setting") << ThemeMessages::kSettingChange << "WindowMetrics" << false;
    QTest::newRow("setting change naming none") << ThemeMessages::kSettingChange << QString() << false;
    QTest::newRow("name that only starts alike") << ThemeMessages::kSettingChange << "ImmersiveColorSetX" << false;
    QTest::newRow("name cut short") << ThemeMessages::kSettingChange << "ImmersiveColor" << false;
    QTest::newRow("another message with the name") << kSize << "ImmersiveColorSet" << false;
}

void TestHost::titleBarFollowsThemeMessages()
{
    QFETCH(unsigned, message);
    QFETCH(QString, setting);
    QFETCH(bool, reapplies);
    const auto *text = setting.isNull() ? nullptr : reinterpret_cast<const char16_t *>(setting.utf16());
    QCOMPARE(ThemeMessages::changesTitleBarTheme(message, text), reapplies);
}

namespace {

// What the bundled host wrote until it quit at its first paint.
struct BundledStart {
    bool finished = false;
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QByteArray output;
    QByteArray errors;
};

// The host as shipped, with the library of the bundle (linked apart from the one the tests use),
// started in a home of its own until its first paint, with `extra` added to its environment.
BundledStart startBundledHost(const QString &program, const QProcessEnvironment &extra = {})
{
    BundledStart start;
    QTemporaryDir home;
    if (!home.isValid())
        return start;
    QDir(home.path()).mkpath(QStringLiteral("work"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VTX_QUIT_AT_FIRST_PAINT"), QStringLiteral("1"));
    for (const char *key : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(key), home.filePath(QString::fromLatin1(key)));
    environment.insert(extra);
    QProcess host;
    host.setProcessEnvironment(environment);
    // Started elsewhere, as from a shortcut with another start folder: the data folder is the
    // program's.
    host.setWorkingDirectory(home.filePath(QStringLiteral("work")));
    host.start(program, {});
    start.finished = host.waitForFinished(120000);
    start.exitCode = host.exitCode();
    start.exitStatus = host.exitStatus();
    start.output = host.readAllStandardOutput();
    start.errors = host.readAllStandardError();
    return start;
}

} // namespace

// The host as shipped: it loads the library, finds both entry points and the library's
// resources, and paints its first window.
void TestHost::bundledAppPaintsItsFirstWindow()
{
    const QString program = buildPath(QStringLiteral("bundle/vantorixdesk"));
    QVERIFY2(QFileInfo::exists(program), qPrintable(program));
    const BundledStart start = startBundledHost(program);
    QVERIFY(start.finished);
    QCOMPARE(start.exitStatus, QProcess::NormalExit);
    QVERIFY2(start.exitCode == 0, start.errors.constData());
    QVERIFY2(start.output.contains("first paint"), start.errors.constData());
    QVERIFY2(!start.errors.contains("Unhandled failure"), start.errors.constData());
}

// The chart component, the OpenGL widgets it needs and the web engine are loaded when a chart or
// a web view is first made, the store's engine and the small libraries linked into the app
// library are inside it, and replies are awaited without the coroutine library's network part:
// the first window is painted without any of them as a file of its own (the loader's list of the
// files it opened shows none of them).
void TestHost::bundledAppPaintsWithoutChartsOrWebEngine()
{
    const QString program = buildPath(QStringLiteral("bundle/vantorixdesk"));
    QVERIFY2(QFileInfo::exists(program), qPrintable(program));
    QProcessEnvironment loaderLog;
    loaderLog.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    const BundledStart start = startBundledHost(program, loaderLog);
    QVERIFY(start.finished);
    QVERIFY2(start.exitCode == 0 && start.output.contains("first paint"), start.errors.right(4000).constData());
    // The loader names each library as it opens it: the app library is among them.
    QVERIFY2(start.errors.contains("/libapp.so"), start.errors.right(4000).constData());
    for (const char *library :
         {"libQt6Charts", "libQt6OpenGLWidgets", "libvtx_analysis_chart", "libQt6WebEngine", "libvtx_web_view",
          "libsqlite3.so", "libxxhash.so", "libgumbo.so", "libminizip.so", "libQCoro6Network"})
        QVERIFY2(!start.errors.contains(library), library);
    // The SVG module comes with the image reader's SVG format when the mark is first drawn, and
    // the network module (with the Kerberos and proxy libraries it needs) with the network
    // library, loaded at the first request or once the first window is up, both after the app
    // library has loaded: none of them is among the libraries the loader opens for it (those it
    // names between mapping the app library and calling its initialisers).
    const qsizetype mapped = start.errors.indexOf("/libapp.so [0];  generating link map");
    const qsizetype initialised = start.errors.indexOf("calling init: ", mapped);
    QVERIFY2(mapped >= 0 && initialised > mapped, start.errors.right(4000).constData());
    const QByteArray openedWithApp = start.errors.mid(mapped, initialised - mapped);
    QVERIFY2(openedWithApp.contains("needed by"), openedWithApp.constData());
    for (const char *library : {"libQt6Svg", "libQt6Network", "libgssapi_krb5", "libproxy", "libvtx_network"})
        QVERIFY2(!openedWithApp.contains(library), library);
}

enum class AppLibrary { none, notALibrary, withoutEntryPoint };

void TestHost::programWithoutItsAppExitsWithOne_data()
{
    QTest::addColumn<int>("library");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no app library") << int(AppLibrary::none) << "Cannot load the app";
    QTest::newRow("a file that is no library") << int(AppLibrary::notALibrary) << "Cannot load the app";
    QTest::newRow("a library without the entry point")
        << int(AppLibrary::withoutEntryPoint) << "The app library has no entry point";
}

// The program alone, or beside a data folder that holds no app: exit code 1 and the reason on
// standard error, even with a working folder whose data/ holds the real app.
void TestHost::programWithoutItsAppExitsWithOne()
{
    QFETCH(int, library);
    QFETCH(QString, reason);
    QTemporaryDir bundle;
    QVERIFY(bundle.isValid());
    const QString program = bundle.filePath(QStringLiteral("vantorixdesk"));
    QVERIFY(QFile::copy(buildPath(QStringLiteral("bundle/vantorixdesk")), program));
    const QString target = bundle.filePath(QStringLiteral("data/libapp.so"));
    switch (AppLibrary(library)) {
    case AppLibrary::none: break;
    case AppLibrary::notALibrary: {
        QVERIFY(QDir(bundle.path()).mkpath(QStringLiteral("data")));
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a library");
        break;
    }
    case AppLibrary::withoutEntryPoint:
        QVERIFY(QDir(bundle.path()).mkpath(QStringLiteral("data")));
        QVERIFY(
            QFile::link(QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6"), target));
        break;
    }
    const Run run = runProgram(program, {}, buildPath(QStringLiteral("bundle")));
    QVERIFY2(run.exitCode == 1, run.errors.constData());
    QVERIFY2(run.errors.contains(reason.toUtf8()), run.errors.constData());
}

enum class BundleChange {
    none,
    removeFile,           // the file goes from the bundle, and stays in the list
    removeUnlistedFile,   // the file goes from the bundle and from the list
    programLinksApp,      // a program that links the app library in place of the host
    appWithoutEntryPoint, // another library as data/libapp.so
    programWithoutResources,
    manifestEdit,     // the program's manifest bytes changed in place (`file`: "from|to")
    consoleProgram,   // the Windows program marked as a console program
    scriptAsProgram,  // a shell script in place of the Linux program
    truncatedLibrary, // the listed library `file` cut to half its size
};

// Replaces bytes of a file by as many others, so that a program's resources stay where they are.
bool replaceInFile(const QString &path, const QByteArray &from, const QByteArray &to)
{
    QFile file(path);
    if (from.size() != to.size() || !file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const qsizetype at = bytes.indexOf(from);
    if (at < 0)
        return false;
    bytes.replace(at, from.size(), to);
    return file.seek(0) && file.write(bytes) == bytes.size();
}

void TestHost::bundleCheck_data()
{
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("named");
    const QString linux = QStringLiteral("bundle");
    const QString linuxList = QStringLiteral("host/bundle_layout_linux.txt");
    const QString probe = QStringLiteral("windows_probe");
    const QString probeList = QStringLiteral("host/windows/probe_layout.txt");
    const int none = int(BundleChange::none);

    QTest::newRow("linux bundle") << linux << linuxList << none << QString() << 0 << "holds what";
    QTest::newRow("linux bundle without the app library") << linux << linuxList << int(BundleChange::removeFile)
                                                          << "data/libapp.so" << 1 << "missing file: data/libapp.so";
    QTest::newRow("linux program linking the app library")
        << linux << linuxList << int(BundleChange::programLinksApp) << QString() << 1 << "links the app library";
    QTest::newRow("linux app library without the entry point")
        << linux << linuxList << int(BundleChange::appWithoutEntryPoint) << QString() << 1 << "vtx_app_main";
    QTest::newRow("windows probe") << probe << probeList << none << QString() << 0 << "holds what";
    QTest::newRow("windows probe without the app library") << probe << probeList << int(BundleChange::removeFile)
                                                           << "data/libapp.dll" << 1 << "missing file: data/libapp.dll";
    QTest::newRow("windows probe without a DLL the runtime imports")
        << probe << probeList << int(BundleChange::removeUnlistedFile) << "libwinpthread-1.dll" << 1
        << "imports libwinpthread-1.dll, which is neither in the bundle";
    QTest::newRow("windows program without its resources")
        << probe << probeList << int(BundleChange::programWithoutResources) << QString() << 1
        << "no manifest, icon 101 or version";
    const int edit = int(BundleChange::manifestEdit);
    QTest::newRow("windows program asking for administrator rights")
        << probe << probeList << edit << "level=\"asInvoker\" uiAccess=\"false\"|level=\"requireAdministrator\"      "
        << 1 << "does not request asInvoker";
    QTest::newRow("windows program asking for UI access")
        << probe << probeList << edit << "uiAccess=\"false\"/>|uiAccess=\"true\" />" << 1 << "uiAccess";
    QTest::newRow("windows manifest naming the level only in a comment")
        << probe << probeList << edit
        << "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>|"
           "<!--uestedExecutionLevel level=\"asInvoker\" uiAccess=\"false-->"
        << 1 << "has not exactly one requestedExecutionLevel";
    QTest::newRow("windows console program")
        << probe << probeList << int(BundleChange::consoleProgram) << QString() << 1 << "no GUI-subsystem program";
    QTest::newRow("linux shell script as the program")
        << linux << linuxList << int(BundleChange::scriptAsProgram) << QString() << 1 << "no ELF program";
    QTest::newRow("linux truncated plug-in")
        << linux << linuxList << int(BundleChange::truncatedLibrary) << "data/libvtx_web_view.so" << 1
        << "data/libvtx_web_view.so is no whole ELF library";
}

void TestHost::bundleCheck()
{
    QFETCH(QString, bundle);
    QFETCH(QString, list);
    QFETCH(int, change);
    QFETCH(QString, file);
    QFETCH(int, exitCode);
    QFETCH(QString, named);
    const QString original = buildPath(bundle);
    if (bundle == QLatin1String("windows_probe") && !QFileInfo::exists(original))
        QSKIP("no cross compiler: the Windows probe is not built");
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString copy = work.filePath(QStringLiteral("bundle"));
    QVERIFY(copyBundle(original, copy));
    const QString listCopy = work.filePath(QStringLiteral("layout.txt"));
    QVERIFY(writeListWithout(sourcePath(list), listCopy,
                             BundleChange(change) == BundleChange::removeUnlistedFile ? file : QString()));

    switch (BundleChange(change)) {
    case BundleChange::none: break;
    case BundleChange::removeFile:
    case BundleChange::removeUnlistedFile: QVERIFY(QFile::remove(copy + QLatin1Char('/') + file)); break;
    case BundleChange::programLinksApp:
        // A test program of this build links the library that the tests use.
        QVERIFY(QFile::remove(copy + QStringLiteral("/vantorixdesk")));
        QVERIFY(QFile::copy(buildPath(QStringLiteral("tests/test_host_application")),
                            copy + QStringLiteral("/vantorixdesk")));
        break;
    case BundleChange::appWithoutEntryPoint:
        QVERIFY(QFile::remove(copy + QStringLiteral("/data/libapp.so")));
        QVERIFY(QFile::link(QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6"),
                            copy + QStringLiteral("/data/libapp.so")));
        break;
    case BundleChange::programWithoutResources: {
        const Run stripped =
            runProgram(QStringLiteral("x86_64-w64-mingw32-objcopy"),
                       {QStringLiteral("--remove-section=.rsrc"), copy + QStringLiteral("/vantorixdesk.exe")});
        QCOMPARE(stripped.exitCode, 0);
        break;
    }
    case BundleChange::manifestEdit: {
        const QStringList parts = file.split(QLatin1Char('|'));
        QVERIFY(replaceInFile(copy + QStringLiteral("/vantorixdesk.exe"), parts.value(0).toUtf8(),
                              parts.value(1).toUtf8()));
        break;
    }
    case BundleChange::consoleProgram: {
        const Run marked =
            runProgram(QStringLiteral("x86_64-w64-mingw32-objcopy"),
                       {QStringLiteral("--subsystem=console"), copy + QStringLiteral("/vantorixdesk.exe")});
        QCOMPARE(marked.exitCode, 0);
        break;
    }
    case BundleChange::scriptAsProgram: {
        QFile script(copy + QStringLiteral("/vantorixdesk"));
        QVERIFY(script.remove());
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexit 0\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        break;
    }
    case BundleChange::truncatedLibrary: {
        // Written anew: the copy may be a link to the build's own file.
        QFile original(buildPath(bundle) + QLatin1Char('/') + file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray half = original.read(original.size() / 2);
        QFile cut(copy + QLatin1Char('/') + file);
        QVERIFY(cut.remove());
        QVERIFY(cut.open(QIODevice::WriteOnly));
        QCOMPARE(cut.write(half), half.size());
        break;
    }
    }

    const Run run = runProgram(sourcePath(QStringLiteral("scripts/check-bundle")), {copy, listCopy});
    QVERIFY2(run.exitCode == exitCode, run.errors.constData());
    if (exitCode == 0)
        return;
    QVERIFY2(run.errors.contains(named.toUtf8()), run.errors.constData());
}

QTEST_GUILESS_MAIN(TestHost)
#include "test_host.moc"
