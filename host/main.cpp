#include "engine_project.h"
#include "engine_window.h"
#include "first_paint_probe.h"
#include "host_application.h"
#include "host_platform.h"

int main(int argc, char **argv)
{
    HostPlatform::setUpConsole();
    HostPlatform::enterComApartment();
    const QList<QByteArray> arguments = HostPlatform::commandLineArgumentsUtf8(argc, argv);

    // The app's embedded web views share the application's OpenGL contexts, which can only be
    // asked for before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    HostApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);

    // Beside the program, not in the working folder: a shortcut may start it anywhere.
    EngineProject project = EngineProject::fromProgramFolder(QCoreApplication::applicationDirPath(),
                                                             EngineProject::appLibraryFileName(currentHostOs()));
    project.entryPointArguments = arguments;

    auto *window = new EngineWindow(project);
    if (!window->createHidden(QStringLiteral("vantorixdesk"), QPoint(10, 10), QSize(1280, 720))) {
        delete window;
        HostPlatform::leaveComApartment();
        return 1;
    }
    window->setQuitWhenClosed(true);
    FirstPaintProbe::installIfAsked(window);
    application.exec();
    HostPlatform::leaveComApartment();
    return 0;
}
