#pragma once

// Starting Windows programs under Wine from a test: the loader, the run's prefix and the folders of
// the cross-built programs come from the test's environment (tests/windows/windows_tests.cmake).
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace WineRun {

struct Result {
    bool finished = false;
    int exitCode = -1;
    QByteArray output; // standard output and error, for failure messages
};

// The path as Windows programs under Wine see it: drive Z: is the Unix root.
inline QString windowsPath(QString unixPath)
{
    return QStringLiteral("Z:") + unixPath.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

inline QString probeProgram()
{
    return qEnvironmentVariable("VTX_WINDOWS_PROBE_DIR") + QStringLiteral("/vantorixdesk.exe");
}

inline QString tool(const QString &name)
{
    return qEnvironmentVariable("VTX_WINDOWS_TOOLS_DIR") + QLatin1Char('/') + name;
}

// Runs a program (its Unix path) with its arguments under Wine and waits for it to end; with a
// terminal, Wine gives it a console on that terminal (through "script", which runs it on one).
inline Result run(const QString &program, const QStringList &arguments, const QStringList &environment = {},
                  bool withTerminal = false, int timeoutMs = 90000)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString &entry : environment) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        variables.insert(entry.left(equals), entry.mid(equals + 1));
    }
    process.setProcessEnvironment(variables);
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList command = QStringList{qEnvironmentVariable("VTX_WINE"), program} + arguments;
    if (withTerminal) {
        QStringList quoted;
        for (QString word : command)
            quoted.append(QLatin1Char('\'') + word.replace(QLatin1Char('\''), QStringLiteral("'\\''"))
                          + QLatin1Char('\''));
        process.start(QStringLiteral("script"),
                      {QStringLiteral("-qec"), quoted.join(QLatin1Char(' ')), QStringLiteral("/dev/null")});
    } else {
        process.start(command.first(), command.mid(1));
    }
    Result result;
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished)
        process.kill();
    result.exitCode = process.exitCode();
    result.output = process.readAll();
    return result;
}

// Runs one Windows command line as it stands and answers with that program's exit code. Its parent
// is wine_start.exe, a console program: with a console of its own (on a terminal), as a command
// prompt, or without one, as the desktop.
inline Result runCommandLine(const QString &commandLine, bool parentHasConsole, const QStringList &environment = {})
{
    QString units;
    for (const QChar c : commandLine)
        units += QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return run(tool(QStringLiteral("wine_start.exe")),
               {parentHasConsole ? QStringLiteral("console") : QStringLiteral("no-console"), units}, environment,
               parentHasConsole);
}

// Sets or, with an empty value, removes one DWORD value of the prefix's current user.
inline bool setUserDword(const QString &key, const QString &name, const QString &value)
{
    const QStringList arguments =
        value.isEmpty() ? QStringList{QStringLiteral("delete"), key, QStringLiteral("/v"), name, QStringLiteral("/f")}
                        : QStringList{QStringLiteral("add"), key,
                                      QStringLiteral("/v"),  name,
                                      QStringLiteral("/t"),  QStringLiteral("REG_DWORD"),
                                      QStringLiteral("/d"),  value,
                                      QStringLiteral("/f")};
    const Result result = run(QStringLiteral("reg"), arguments);
    // Deleting a value that is not there is no failure here.
    return result.finished && (result.exitCode == 0 || value.isEmpty());
}

// The lines of a report file, without the empty last one.
inline QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace WineRun
