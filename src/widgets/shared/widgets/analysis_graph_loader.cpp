#include "analysis_graph_loader.h"

#include <QDebug>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLibrary>
#include <QWidget>

#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace {

constexpr const char *graphFactoryName = "vtx_make_analysis_graph";

// Beside the app library: found through the library's own file, so neither the working folder
// nor the library path decides which file is loaded.
QString chartLibraryPath()
{
#ifdef _WIN32
    return QStringLiteral("vtx_analysis_chart");
#else
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&chartLibraryPath), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath()
           + QStringLiteral("/libvtx_analysis_chart.so");
#endif
}

AnalysisGraphFactory graphFactory(QString *error)
{
    static AnalysisGraphFactory factory = nullptr;
    static QString loadError;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const QString path = chartLibraryPath();
        if (path.isEmpty()) {
            loadError = QStringLiteral("The chart library cannot be located");
        } else {
            QLibrary library(path);
            factory = reinterpret_cast<AnalysisGraphFactory>(library.resolve(graphFactoryName));
            if (!factory)
                loadError = library.errorString();
        }
    }
    if (!factory && error)
        *error = loadError;
    return factory;
}

} // namespace

namespace AnalysisGraphLoader {

QWidget *make(AnalysisGraphInputs inputs, QWidget *parent, QString *error)
{
    QString reason;
    if (const AnalysisGraphFactory factory = graphFactory(&reason))
        return factory(&inputs, parent);
    qWarning().noquote() << "No chart:" << reason;
    if (error)
        *error = reason;
    return new QWidget(parent);
}

QWidget *chartView(QWidget *graph)
{
    return graph ? graph->findChild<QGraphicsView *>() : nullptr;
}

} // namespace AnalysisGraphLoader
