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

void TestInstallScriptLauncher::scriptQuotesEveryPathLiterally()
{
    InstallScriptLauncher::ScriptInputs inputs;
    inputs.programPath = QStringLiteral(u"C:\\Program Files\\VANTORIX Desk\\vantorixdesk.exe");
    inputs.processId = 4242;
    inputs.installerPath = QStringLiteral(u"C:\\Users\\Zoë 100%\\Data\\app_updates\\update.exe");
    inputs.manifestPath = QStringLiteral(u"C:\\Users\\Zoë 100%\\Data\\app_updates\\update.json");
    inputs.scriptPath = QStringLiteral(u"C:\\Users\\Zoë 100%\\Data\\app_updates\\script.bat");
    const QByteArray expected =
        QStringLiteral(
            u"@echo off\r\n"
            u"chcp 65001 >nul\r\n"
            u":wait\r\n"
            u"tasklist /FI \"PID eq 4242\" /NH 2>nul | find \" 4242 \" >nul\r\n"
            u"if not errorlevel 1 (\r\n"
            u"    ping -n 2 127.0.0.1 >nul\r\n"
            u"    goto wait\r\n"
            u")\r\n"
            u"start /wait \"\" \"C:\\Users\\Zoë 100%%\\Data\\app_updates\\update.exe\" /VERYSILENT /NORESTART\r\n"
            u"del /F \"C:\\Users\\Zoë 100%%\\Data\\app_updates\\update.exe\"\r\n"
            u"del /F \"C:\\Users\\Zoë 100%%\\Data\\app_updates\\update.json\"\r\n"
            u"start \"\" \"C:\\Program Files\\VANTORIX Desk\\vantorixdesk.exe\"\r\n"
            u"del /F \"C:\\Users\\Zoë 100%%\\Data\\app_updates\\script.bat\"")
            .toUtf8();
    QCOMPARE(InstallScriptLauncher::buildScript(inputs), expected);
}

// The command line is given to the processor whole: the outer quotes go with "/s", the path keeps
// its own, and "&", "(" or ")" in it never end the command.
void TestInstallScriptLauncher::handoverRunsTheScriptThroughTheCommandProcessor_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("commandLine");
    QTest::newRow("blanks") << QStringLiteral(u"C:\\Data dir\\app_updates\\script.bat")
                            << QStringLiteral(u"/d /s /c \"\"C:\\Data dir\\app_updates\\script.bat\"\"");
    QTest::newRow("ampersand and parentheses")
        << QStringLiteral(u"C:\\Users\\R&D (Team)\\AppData\\app_updates\\script.bat")
        << QStringLiteral(u"/d /s /c \"\"C:\\Users\\R&D (Team)\\AppData\\app_updates\\script.bat\"\"");
}

void TestInstallScriptLauncher::handoverRunsTheScriptThroughTheCommandProcessor()
{
    QFETCH(QString, script);
    QFETCH(QString, commandLine);
    qunsetenv("ComSpec");
    const InstallScriptLauncher::Handover handover = InstallScriptLauncher::handoverFor(script);
    QCOMPARE(handover.program, QStringLiteral("cmd.exe"));
    QCOMPARE(handover.commandLine, commandLine);
    QCOMPARE(handover.scriptPath, script);
#ifndef Q_OS_WIN
    // Here the hand-over is only noted.
    QCOMPARE(InstallScriptLauncher::launch(script), InstallScriptLauncher::Outcome::recorded);
    QCOMPARE(InstallScriptLauncher::lastHandover(), std::optional(handover));
#endif
}

QTEST_GUILESS_MAIN(TestInstallScriptLauncher)
#include "test_install_script_launcher.moc"
