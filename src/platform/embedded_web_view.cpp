#include "embedded_web_view.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace {

constexpr const char *webViewFactoryName = "vtx_create_embedded_web_view";

// The plug-in sits beside the app library: found through the library's own file, so neither the
// working folder nor the library path decides which file is loaded.
QString webViewPluginPath()
{
#ifdef _WIN32
    return QStringLiteral("vtx_web_view");
#else
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&webViewPluginPath), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QStringLiteral("/libvtx_web_view.so");
#endif
}

// The web engine draws through OpenGL contexts shared with the application's, which must be asked
// for before the application object exists: programs that load the app library first (the tests,
// the benchmarks) get it here; the host asks for it itself before it makes the application.
void shareOpenGLContextsForWebViews()
{
    if (!QCoreApplication::instance())
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
Q_CONSTRUCTOR_FUNCTION(shareOpenGLContextsForWebViews)

} // namespace

std::unique_ptr<EmbeddedWebView> EmbeddedWebView::create(QString *error)
{
    static EmbeddedWebViewFactory factory = nullptr;
    static QString loadError;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const QString path = webViewPluginPath();
        if (path.isEmpty()) {
            loadError = QStringLiteral("The web view library cannot be located");
        } else {
            QLibrary library(path);
            factory = reinterpret_cast<EmbeddedWebViewFactory>(library.resolve(webViewFactoryName));
            if (!factory)
                loadError = library.errorString();
        }
    }
    EmbeddedWebView *view = factory ? factory() : nullptr;
    if (!view && error)
        *error = factory ? QStringLiteral("The web view could not be made") : loadError;
    return std::unique_ptr<EmbeddedWebView>(view);
}
