#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Runs the update's install script. The script gives the running app a moment to close on its
// own, ends whatever is left of it by its file name, runs the installer silently and waits for it,
// deletes the installer and its manifest, starts the app again and deletes itself. Only Windows
// runs it: the command processor is started detached with the command line
// `/d /s /c ""<script>""`, given as it stands (not split into arguments and quoted again), so that
// "&", "(" and ")" in the script's path stay part of the path. Elsewhere the hand-over is recorded
// and nothing is started.
//
// The command processor reads a script's bytes in the console's code page, never as UTF-8, so no
// path that may hold other letters is written into it: the files beside the script are named
// relative to its folder, which the processor is started in, and the app's own path comes in the
// environment variable VTX_UPDATE_PROGRAM. Both reach the processor as UTF-16, untouched.
class InstallScriptLauncher final {
public:
    // What the script is made of. Paths are taken as given (native separators on Windows).
    struct ScriptInputs {
        QString programPath; // the host program to end and start again
        QString installerPath;
        QString manifestPath;
        QString scriptPath;
    };

    // One start of the command processor: program, its command line as the processor reads it,
    // the script it runs, the folder it starts in and what it gets added to the app's environment
    // ("NAME=value" each).
    struct Handover {
        QString program;
        QString commandLine;
        QString scriptPath;
        QString workingDirectory;
        QStringList environment;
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

    // The script's bytes: line feeds between the lines, none after the last. A file in the script's
    // folder is named as ".\<name>", any other path in full; each is quoted with every "%"
    // doubled, so the command processor reads it literally.
    [[nodiscard]] static QByteArray buildScript(const ScriptInputs &inputs);
    // The command processor's start for a script.
    [[nodiscard]] static Handover handoverFor(const ScriptInputs &inputs);
    // Starts the script through the backend.
    static Outcome launch(const ScriptInputs &inputs);
    // The last hand-over any backend was given in this process, or none.
    [[nodiscard]] static std::optional<Handover> lastHandover();

    // Replaces the platform's backend (tests); nullptr restores it.
    static void setBackend(std::unique_ptr<Backend> backend);
};
