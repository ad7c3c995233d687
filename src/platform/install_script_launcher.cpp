#include "install_script_launcher.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QtGlobal>

#include <algorithm>

namespace {

// A path as the command processor reads it inside double quotes: "%" would start a variable.
QString quoted(QString path)
{
    return QLatin1Char('"') + path.replace(QLatin1Char('%'), QStringLiteral("%%")) + QLatin1Char('"');
}

constexpr QLatin1StringView kInstallProgramVariable("VTX_UPDATE_PROGRAM");

// Where a path's last separator ("\" or "/") stands; -1 without one.
qsizetype installLastSeparatorOf(const QString &path)
{
    return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

// Everything up to the last separator, the separator left out; empty without one.
QString installFolderOf(const QString &path)
{
    const qsizetype slash = installLastSeparatorOf(path);
    return slash < 0 ? QString() : path.left(slash);
}

QString installFileNameOf(const QString &path)
{
    return path.mid(installLastSeparatorOf(path) + 1);
}

// A path as the script names it: relative when it lies in the script's folder, where the command
// processor runs.
QString installScriptName(const QString &path, const QString &scriptFolder)
{
    if (installFolderOf(path).compare(scriptFolder, Qt::CaseInsensitive) == 0)
        return quoted(QStringLiteral(".\\") + installFileNameOf(path));
    return quoted(path);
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
        process.setWorkingDirectory(handover.workingDirectory);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &entry : handover.environment) {
            const qsizetype equals = entry.indexOf(QLatin1Char('='));
            environment.insert(entry.left(equals), entry.mid(equals + 1));
        }
        process.setProcessEnvironment(environment);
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
    const QString folder = installFolderOf(inputs.scriptPath);
    const QStringList lines{
        QStringLiteral("@echo off"),
        // The app closes itself once the script runs (its database's exit hook included); about
        // two seconds for that before what is left of it is ended. "ping" waits without a console
        // to read from, where "timeout" refuses to run.
        QStringLiteral("ping -n 3 127.0.0.1 >nul"),
        QStringLiteral("start /wait taskkill /IM %1 /F").arg(quoted(installFileNameOf(inputs.programPath))),
        QString(),
        QStringLiteral("start /wait \"\" %1 /VERYSILENT /NORESTART")
            .arg(installScriptName(inputs.installerPath, folder)),
        QStringLiteral("del /F %1").arg(installScriptName(inputs.installerPath, folder)),
        QStringLiteral("del /F %1").arg(installScriptName(inputs.manifestPath, folder)),
        QString(),
        QStringLiteral("start \"\" \"%") + kInstallProgramVariable + QStringLiteral("%\""),
        QString(),
        QStringLiteral("del /F %1").arg(installScriptName(inputs.scriptPath, folder)),
    };
    return lines.join(QLatin1Char('\n')).toUtf8();
}

InstallScriptLauncher::Handover InstallScriptLauncher::handoverFor(const ScriptInputs &inputs)
{
    QString program = qEnvironmentVariable("ComSpec");
    if (program.isEmpty())
        program = QStringLiteral("cmd.exe");
    // "/s" makes the processor drop exactly the outer pair of quotes and run what is inside, the
    // script's quoted path; "/d" keeps the user's AutoRun commands out.
    return {program, QStringLiteral("/d /s /c \"\"") + inputs.scriptPath + QStringLiteral("\"\""), inputs.scriptPath,
            installFolderOf(inputs.scriptPath),
            QStringList{kInstallProgramVariable + QLatin1Char('=') + inputs.programPath}};
}

InstallScriptLauncher::Outcome InstallScriptLauncher::launch(const ScriptInputs &inputs)
{
    const Handover handover = handoverFor(inputs);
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
