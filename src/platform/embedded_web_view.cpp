#include "embedded_web_view.h"

#include "app_library_folder.h"

#include <QCoreApplication>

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
    static const AppLibraryFolder::ResolvedFunction resolved = AppLibraryFolder::resolve(
        u"vtx_web_view", webViewFactoryName, QStringLiteral("The web view library cannot be located"));
    const auto factory = reinterpret_cast<EmbeddedWebViewFactory>(resolved.function);
    EmbeddedWebView *view = factory ? factory() : nullptr;
    if (!view && error)
        *error = factory ? QStringLiteral("The web view could not be made") : resolved.error;
    return std::unique_ptr<EmbeddedWebView>(view);
}
