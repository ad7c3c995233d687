// The sample back-end program: serves every endpoint of the app's .env on 127.0.0.1.
#include "sample_backend.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QFile>

#include <cstdio>

// Setup runs in a fixed order: options, then the .env text, then the port. An unreadable .env or a
// failed bind ends the program with code 2 before the event loop starts; otherwise the loop's own
// exit code is returned.
int main(int argc, char **argv)
{
    // The quote documents are painted (fonts need a GUI application); no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads QT_QPA_PLATFORM while the application is constructed, so the variable has to be set
    // before this line.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Sample back-end for running and testing the app"));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0 picks a free one)."),
                                  QStringLiteral("port"), QStringLiteral("18765"));
    QCommandLineOption fixturesOption(QStringLiteral("fixtures"), QStringLiteral("Folder of fixture replies."),
                                      QStringLiteral("dir"), QStringLiteral(VTX_SAMPLE_FIXTURES_DIR));
    QCommandLineOption envOption(QStringLiteral("env"), QStringLiteral("The app's .env (default: the built-in copy)."),
                                 QStringLiteral("file"));
    parser.addOptions({portOption, fixturesOption, envOption});
    parser.process(app);

    QFile env(parser.isSet(envOption) ? parser.value(envOption) : QStringLiteral(":/assets/.env"));
    if (!env.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "sample_backend: cannot read %s\n", qPrintable(env.fileName()));
        return 2;
    }
    SampleBackend backend(parser.value(fixturesOption), env.readAll());
    // The returned port is kept rather than the requested one, because with port 0 only the return
    // value tells which port was taken.
    const quint16 port = backend.listen(parser.value(portOption).toUShort());
    if (port == 0) {
        std::fprintf(stderr, "sample_backend: cannot listen on 127.0.0.1:%s\n", qPrintable(parser.value(portOption)));
        return 2;
    }
    std::printf("sample_backend listening on http://127.0.0.1:%u\n", port);
    // Output to a pipe is buffered, so without the flush a parent process waiting for this line
    // would not see it while the event loop runs.
    std::fflush(stdout);
    return app.exec();
}
