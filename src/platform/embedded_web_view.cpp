#include "embedded_web_view.h"

#include "app_library_folder.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {

constexpr const char *webViewFactoryName = "vtx_create_embedded_web_view";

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
        const QString path = AppLibraryFolder::libraryPath(u"vtx_web_view");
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
