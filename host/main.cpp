/*
 * Fills HostStartUp with the platform functions and a few lambdas, and returns its result as the
 * exit code. The window step builds the application object, the project and the main window; the
 * loop step then runs that same application. main owns the application, so it outlives both steps
 * and the lambdas that refer to it.
 */
#include "engine_project.h"
#include "engine_window.h"
#include "first_paint_probe.h"
#include "host_application.h"
#include "host_platform.h"
#include "host_start_up.h"

#include <memory>

int main(int argc, char **argv)
{
    std::unique_ptr<HostApplication> application;
    HostStartUp startUp;
    startUp.setUpConsole = HostPlatform::setUpConsole;
    startUp.enterComApartment = HostPlatform::enterComApartment;
    startUp.arguments = [argc, argv] {
        std::vector<std::string> arguments;
        for (const QByteArray &a : HostPlatform::commandLineArgumentsUtf8(argc, argv))
            arguments.push_back(a.toStdString());
        return arguments;
    };
    // argc is captured by reference because QApplication keeps a reference to it; a copy inside
    // the lambda would be gone with startUp, before the application is destroyed.
    startUp.createWindow = [&application, &argc, argv](const std::vector<std::string> &arguments) {
        // The app's embedded web views share the application's OpenGL contexts, which can only be
        // asked for before the application object exists.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        application = std::make_unique<HostApplication>(argc, argv);
        // Qt would otherwise quit once the last visible window closes; here quitting is tied to
        // the main window further down.
        application->setQuitOnLastWindowClosed(false);

        // Beside the program, not in the working folder: a shortcut may start it anywhere.
        EngineProject project = EngineProject::fromProgramFolder(QCoreApplication::applicationDirPath(),
                                                                 EngineProject::appLibraryFileName(currentHostOs()));
        for (const std::string &a : arguments)
            project.entryPointArguments.append(QByteArray::fromStdString(a));

        auto *window = new EngineWindow(project);
        if (!window->createHidden(QString::fromLatin1(HostStartUp::kWindowTitle),
                                  QPoint(HostStartUp::kWindowX, HostStartUp::kWindowY),
                                  QSize(HostStartUp::kWindowWidth, HostStartUp::kWindowHeight))) {
            // Answering false makes run() leave the apartment and return 1 without entering the
            // loop.
            delete window;
            return false;
        }
        window->setQuitWhenClosed(true);
        FirstPaintProbe::installIfAsked(window);
        return true;
    };
    startUp.runLoop = [&application] { application->exec(); };
    startUp.leaveComApartment = HostPlatform::leaveComApartment;
    return startUp.run();
}
