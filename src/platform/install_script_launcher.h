#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Runs the update's install script. The script waits for the running app (by process id) to
// end, runs the installer silently, deletes the installer and its manifest, starts the app again
// and deletes itself. Only Windows runs it: the command processor is started detached with the
// command line `/d /s /c ""<script>""`, given as it stands (not split into arguments and quoted
// again), so that "&", "(" and ")" in the script's path stay part of the path. Elsewhere the
// hand-over is recorded and nothing is started.
class InstallScriptLauncher final {
public:
    // What the script is made of. Paths are taken as given (native separators on Windows).
    struct ScriptInputs {
        QString programPath;  // the host program to start again
        qint64 processId = 0; // the running app, waited for before the installer runs
        QString installerPath;
        QString manifestPath;
        QString scriptPath;
    };

    // One start of the command processor: program, its command line as the processor reads it,
    // and the script it runs.
    struct Handover {
        QString program;
        QString commandLine;
        QString scriptPath;
        bool operator==(const Handover &) const = default;
    };

    enum class Outcome {
        started,  // the script runs; the app must close so that it can go on
        recorded, // noted only: this platform does not run installers
        failed,   // the command processor could not be started
    };

    class Backend {
    public:
        virtual ~Backend() = default;
        virtual Outcome launch(const Handover &handover) = 0;
    };

    // The script's bytes: UTF-8, CRLF line ends, no line end after the last line. Every path is
    // quoted with each "%" doubled, so the command processor reads it literally.
    [[nodiscard]] static QByteArray buildScript(const ScriptInputs &inputs);
    // The command processor's start for a script.
    [[nodiscard]] static Handover handoverFor(const QString &scriptPath);
    // Starts the script through the backend.
    static Outcome launch(const QString &scriptPath);
    // The last hand-over any backend was given in this process, or none.
    [[nodiscard]] static std::optional<Handover> lastHandover();

    // Replaces the platform's backend (tests); nullptr restores it.
    static void setBackend(std::unique_ptr<Backend> backend);
};
