#include "install_script_launcher.h"

#include <QProcess>
#include <QtGlobal>

namespace {

// A path as the command processor reads it inside double quotes: "%" would start a variable.
QString quoted(QString path)
{
    return QLatin1Char('"') + path.replace(QLatin1Char('%'), QStringLiteral("%%")) + QLatin1Char('"');
}

#ifdef Q_OS_WIN
class CommandProcessorBackend final : public InstallScriptLauncher::Backend {
public:
    InstallScriptLauncher::Outcome launch(const InstallScriptLauncher::Handover &handover) override
    {
        QProcess process;
        process.setProgram(handover.program);
        // The line as it stands: QProcess would quote each argument again, and "cmd /c" splits
        // a quoted path at "&", "(" or ")".
        process.setNativeArguments(handover.commandLine);
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        return process.startDetached() ? InstallScriptLauncher::Outcome::started
                                       : InstallScriptLauncher::Outcome::failed;
    }
};
using PlatformBackend = CommandProcessorBackend;
#else
// No installer runs here: the hand-over is noted (lastHandover) and the app stays open.
class RecordingBackend final : public InstallScriptLauncher::Backend {
public:
    InstallScriptLauncher::Outcome launch(const InstallScriptLauncher::Handover &) override
    {
        return InstallScriptLauncher::Outcome::recorded;
    }
};
using PlatformBackend = RecordingBackend;
#endif

std::unique_ptr<InstallScriptLauncher::Backend> &installBackend()
{
    static std::unique_ptr<InstallScriptLauncher::Backend> instance = std::make_unique<PlatformBackend>();
    return instance;
}

std::optional<InstallScriptLauncher::Handover> &recorded()
{
    static std::optional<InstallScriptLauncher::Handover> last;
    return last;
}

} // namespace

QByteArray InstallScriptLauncher::buildScript(const ScriptInputs &inputs)
{
    const QString pid = QString::number(inputs.processId);
    const QStringList lines{
        QStringLiteral("@echo off"),
        QStringLiteral("chcp 65001 >nul"),
        // Wait for the app to end on its own; "ping" pauses without needing a console.
        QStringLiteral(":wait"),
        QStringLiteral("tasklist /FI \"PID eq %1\" /NH 2>nul | find \" %1 \" >nul").arg(pid),
        QStringLiteral("if not errorlevel 1 ("),
        QStringLiteral("    ping -n 2 127.0.0.1 >nul"),
        QStringLiteral("    goto wait"),
        QStringLiteral(")"),
        QStringLiteral("start /wait \"\" %1 /VERYSILENT /NORESTART").arg(quoted(inputs.installerPath)),
        QStringLiteral("del /F %1").arg(quoted(inputs.installerPath)),
        QStringLiteral("del /F %1").arg(quoted(inputs.manifestPath)),
        QStringLiteral("start \"\" %1").arg(quoted(inputs.programPath)),
        QStringLiteral("del /F %1").arg(quoted(inputs.scriptPath)),
    };
    return lines.join(QStringLiteral("\r\n")).toUtf8();
}

InstallScriptLauncher::Handover InstallScriptLauncher::handoverFor(const QString &scriptPath)
{
    QString program = qEnvironmentVariable("ComSpec");
    if (program.isEmpty())
        program = QStringLiteral("cmd.exe");
    // "/s" makes the processor drop exactly the outer pair of quotes and run what is inside, the
    // script's quoted path; "/d" keeps the user's AutoRun commands out.
    return {program, QStringLiteral("/d /s /c \"\"") + scriptPath + QStringLiteral("\"\""), scriptPath};
}

InstallScriptLauncher::Outcome InstallScriptLauncher::launch(const QString &scriptPath)
{
    const Handover handover = handoverFor(scriptPath);
    recorded() = handover;
    return installBackend()->launch(handover);
}

std::optional<InstallScriptLauncher::Handover> InstallScriptLauncher::lastHandover()
{
    return recorded();
}

void InstallScriptLauncher::setBackend(std::unique_ptr<Backend> replacement)
{
    installBackend() = replacement ? std::move(replacement) : std::make_unique<PlatformBackend>();
}
