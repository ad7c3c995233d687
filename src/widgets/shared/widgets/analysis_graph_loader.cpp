#include "analysis_graph_loader.h"

#include "platform/app_library_folder.h"

#include <QDebug>
#include <QGraphicsView>
#include <QLibrary>
#include <QWidget>

namespace {

constexpr const char *graphFactoryName = "vtx_make_analysis_graph";

AnalysisGraphFactory graphFactory(QString *error)
{
    static AnalysisGraphFactory factory = nullptr;
    static QString loadError;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const QString path = AppLibraryFolder::libraryPath(u"vtx_analysis_chart");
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
