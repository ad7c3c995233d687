#include "engine_window.h"

#include "host_application.h"
#include "host_platform.h"

#include <QCoreApplication>
#include <QLibrary>

#include <cstdio>
#include <vector>

namespace {
using AppEntryPoint = int (*)(void *window, int argc, const char *const *argv);
}

EngineWindow::EngineWindow(EngineProject project) : QWidget(nullptr), m_project(std::move(project))
{
    setAttribute(Qt::WA_DeleteOnClose);
}

EngineWindow::~EngineWindow()
{
    // The library stays loaded until the process ends: its objects may outlive this window.
    delete m_library;
}

bool EngineWindow::createHidden(const QString &title, QPoint origin, QSize size)
{
    setWindowTitle(title);
    HostPlatform::placeHiddenWindow(this, QRect(origin, size));
    HostPlatform::applyProgramIcon(this);
    HostPlatform::applyTitleBarTheme(this);
    HostPlatform::followWindowMessages(this, [this] {
        if (m_fontsChanged)
            m_fontsChanged();
    });
    return onCreate();
}

void EngineWindow::setQuitWhenClosed(bool quit)
{
    if (quit == m_quitWhenClosed)
        return;
    m_quitWhenClosed = quit;
    if (quit)
        m_quitConnection = connect(this, &QObject::destroyed, qApp, [] { QCoreApplication::quit(); });
    else
        disconnect(m_quitConnection);
}

bool EngineWindow::onCreate()
{
    m_library = new QLibrary(m_project.appLibraryPath);
    // Calls into other libraries are bound on first use, as the loader binds them by default: binding
    // all at load (ResolveAllSymbolsHint) looked up the library's and its dependencies' every called
    // function before the window could be made, about a seventh of the time the load takes. The
    // library's data references (virtual tables, meta-objects) are still bound at load.
    if (!m_library->load()) {
        std::fprintf(stderr, "Cannot load the app: %s\n", qPrintable(m_library->errorString()));
        return false;
    }
    auto entry = reinterpret_cast<AppEntryPoint>(m_library->resolve(m_project.resolvedEntryPointName().constData()));
    if (!entry) {
        std::fprintf(stderr, "The app library has no entry point\n");
        return false;
    }
    HostApplication::setFailureSink(
        reinterpret_cast<HostApplication::FailureSink>(m_library->resolve("vtx_app_report_failure")));
    // Optional: an app without it is not told of font changes.
    m_fontsChanged = reinterpret_cast<AppFontsChanged>(m_library->resolve("vtx_app_fonts_changed"));
    std::vector<const char *> argv;
    argv.reserve(size_t(m_project.entryPointArguments.size()));
    for (const QByteArray &a : m_project.entryPointArguments)
        argv.push_back(a.constData());
    return entry(this, int(argv.size()), argv.data()) == 0;
}
