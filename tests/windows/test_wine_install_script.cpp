#include "platform/install_script_launcher.h"
#include "wine_run.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// The self-update's install script under Wine's command processor, started as the app starts it,
// from a data folder whose path holds what a user's folder may hold.
class TestWineInstallScript : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scriptReplacesTheRunningProgram_data();
    void scriptReplacesTheRunningProgram();
};

namespace {

bool copyTool(const QString &name, const QString &to)
{
    // QFile::copy does not create folders, so the path is made first; a failure of either step
    // gives false.
    return QDir().mkpath(QFileInfo(to).path()) && QFile::copy(WineRun::tool(name), to);
}

} // namespace

void TestWineInstallScript::scriptReplacesTheRunningProgram_data()
{
    QTest::addColumn<QString>("installerExit");
    QTest::newRow("installer succeeds") << QStringLiteral("0");
    // Both rows expect the same end: after exit code 3, too, the program starts again and the
    // update's files are removed.
    QTest::newRow("installer fails") << QStringLiteral("3");
}

void TestWineInstallScript::scriptReplacesTheRunningProgram()
{
    QFETCH(QString, installerExit);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Ampersand, brackets, percent and exclamation marks can all have a meaning to the command
    // processor, so a path quoted or escaped wrongly in the script would break here.
    const QString updates = root.filePath(QStringLiteral(u"Zoë R&D (100%) !x! 日本/data/app_updates"));
    const QString program = root.filePath(QStringLiteral(u"Programs é (x86)/vantorixdesk.exe"));
    QVERIFY(copyTool(QStringLiteral("standin_installer.exe"), updates + QStringLiteral("/update.exe")));
    QVERIFY(copyTool(QStringLiteral("standin_program.exe"), program));
    QFile manifest(updates + QStringLiteral("/update.json"));
    QVERIFY(manifest.open(QIODevice::WriteOnly));
    // The manifest stays empty, as the test only looks at whether it is removed.
    manifest.close();

    InstallScriptLauncher::ScriptInputs inputs;
    // The script needs paths as Windows writes them, while the QFile calls in this test use the
    // host's form of the same files.
    inputs.programPath = WineRun::windowsPath(program);
    inputs.installerPath = WineRun::windowsPath(updates + QStringLiteral("/update.exe"));
    inputs.manifestPath = WineRun::windowsPath(updates + QStringLiteral("/update.json"));
    inputs.scriptPath = WineRun::windowsPath(updates + QStringLiteral("/script.bat"));
    QFile script(updates + QStringLiteral("/script.bat"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(InstallScriptLauncher::buildScript(inputs));
    // Closed before the run, so that the processor finds the whole script on disk.
    script.close();

    // The running program starts the processor exactly as the app's hand-over says, and runs on.
    const InstallScriptLauncher::Handover handover = InstallScriptLauncher::handoverFor(inputs);
    const QString log = root.filePath(QStringLiteral("log.txt"));
    const WineRun::Result running = WineRun::run(program,
                                                 QStringList{QStringLiteral("--handover"), QStringLiteral("cmd.exe"),
                                                             handover.commandLine, handover.workingDirectory}
                                                     + handover.environment,
                                                 {QStringLiteral("VTX_STANDIN_LOG=") + WineRun::windowsPath(log),
                                                  QStringLiteral("VTX_STANDIN_INSTALLER_EXIT=") + installerExit});
    // It ends only because the script ends it.
    QVERIFY2(running.finished, running.output.constData());

    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(script.fileName()), 60000);
    // Waited for separately, because the restarted program writes the fifth line in its own time,
    // perhaps after the script has gone.
    QTRY_COMPARE_WITH_TIMEOUT(WineRun::readLines(log).size(), 5, 30000);
    QCOMPARE(WineRun::readLines(log),
             (QStringList{QStringLiteral("program handed over"),
                          QStringLiteral("installer arguments /VERYSILENT /NORESTART"),
                          QStringLiteral("installer sees the program ended"), QStringLiteral("installer done"),
                          QStringLiteral("program started again")}));
    QVERIFY(!QFile::exists(updates + QStringLiteral("/update.exe")));
    QVERIFY(!QFile::exists(manifest.fileName()));
}

QTEST_GUILESS_MAIN(TestWineInstallScript)
#include "test_wine_install_script.moc"
