#include "platform/install_script_launcher.h"

#include <QtTest>

// The install script's exact text and the command processor's start.
class TestInstallScriptLauncher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scriptQuotesEveryPathLiterally();
    void handoverRunsTheScriptThroughTheCommandProcessor_data();
    void handoverRunsTheScriptThroughTheCommandProcessor();
};

// Line feeds only, as the command processor reads them; nothing of the data folder's path is in
// the script, only names relative to its folder; a path elsewhere is quoted with "%" doubled.
void TestInstallScriptLauncher::scriptQuotesEveryPathLiterally()
{
    InstallScriptLauncher::ScriptInputs inputs;
    inputs.programPath = QStringLiteral(u"C:\\Program Files\\VANTORIX Desk\\vantorixdesk.exe");
    inputs.installerPath = QStringLiteral(u"C:\\Users\\Zoë 100%\\Data\\app_updates\\update.exe");
    inputs.manifestPath = QStringLiteral(u"C:\\Users\\Zoë 100%\\Data\\other 5%\\update.json");
    inputs.scriptPath = QStringLiteral(u"C:\\Users\\Zoë 100%\\Data\\app_updates\\script.bat");
    const QByteArray expected = QStringLiteral(u"@echo off\n"
                                               u"ping -n 3 127.0.0.1 >nul\n"
                                               u"start /wait taskkill /IM \"vantorixdesk.exe\" /F\n"
                                               u"\n"
                                               u"start /wait \"\" \".\\update.exe\" /VERYSILENT /NORESTART\n"
                                               u"del /F \".\\update.exe\"\n"
                                               u"del /F \"C:\\Users\\Zoë 100%%\\Data\\other 5%%\\update.json\"\n"
                                               u"\n"
                                               u"start \"\" \"%VTX_UPDATE_PROGRAM%\"\n"
                                               u"\n"
                                               u"del /F \".\\script.bat\"")
                                    .toUtf8();
    QCOMPARE(InstallScriptLauncher::buildScript(inputs), expected);
}

// The command line is given to the processor whole: the outer quotes go with "/s", the path keeps
// its own, and "&", "(" or ")" in it never end the command.
void TestInstallScriptLauncher::handoverRunsTheScriptThroughTheCommandProcessor_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("commandLine");
    QTest::newRow("blanks") << QStringLiteral(u"C:\\Data dir\\app_updates")
                            << QStringLiteral(u"/d /s /c \"\"C:\\Data dir\\app_updates\\script.bat\"\"");
    QTest::newRow("ampersand and parentheses")
        << QStringLiteral(u"C:\\Users\\R&D (Team)\\AppData\\app_updates")
        << QStringLiteral(u"/d /s /c \"\"C:\\Users\\R&D (Team)\\AppData\\app_updates\\script.bat\"\"");
}

void TestInstallScriptLauncher::handoverRunsTheScriptThroughTheCommandProcessor()
{
    QFETCH(QString, folder);
    QFETCH(QString, commandLine);
    qunsetenv("ComSpec");
    InstallScriptLauncher::ScriptInputs inputs;
    inputs.programPath = QStringLiteral(u"C:\\Programs\\Zoë\\vantorixdesk.exe");
    inputs.scriptPath = folder + QStringLiteral(u"\\script.bat");
    const InstallScriptLauncher::Handover handover = InstallScriptLauncher::handoverFor(inputs);
    QCOMPARE(handover.program, QStringLiteral("cmd.exe"));
    QCOMPARE(handover.commandLine, commandLine);
    QCOMPARE(handover.scriptPath, inputs.scriptPath);
    // The script's own folder and the app's path reach the processor outside the script's bytes.
    QCOMPARE(handover.workingDirectory, folder);
    QCOMPARE(handover.environment,
             QStringList{QStringLiteral(u"VTX_UPDATE_PROGRAM=C:\\Programs\\Zoë\\vantorixdesk.exe")});
#ifndef Q_OS_WIN
    // Here the hand-over is only noted.
    QCOMPARE(InstallScriptLauncher::launch(inputs), InstallScriptLauncher::Outcome::recorded);
    QCOMPARE(InstallScriptLauncher::lastHandover(), std::optional(handover));
#endif
}

QTEST_GUILESS_MAIN(TestInstallScriptLauncher)
#include "test_install_script_launcher.moc"
