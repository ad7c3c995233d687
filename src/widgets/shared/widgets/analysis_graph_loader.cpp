/*
 * Fetches the chart factory by its exported name from a library resolved at run time and hands it
 * the inputs; a failed lookup gives an empty widget instead.
 */
#include "analysis_graph_loader.h"

#include "platform/app_library_folder.h"

#include <QDebug>
#include <QGraphicsView>
#include <QWidget>

namespace {

constexpr const char *graphFactoryName = "vtx_make_analysis_graph";

AnalysisGraphFactory graphFactory(QString *error)
{
    // Resolved on the first call and kept, failure included, so later calls don't try again.
    static const AppLibraryFolder::ResolvedFunction resolved = AppLibraryFolder::resolve(
        u"vtx_analysis_chart", graphFactoryName, QStringLiteral("The chart library cannot be located"));
    if (!resolved.function && error)
        *error = resolved.error;
    return reinterpret_cast<AnalysisGraphFactory>(resolved.function);
}

} // namespace

namespace AnalysisGraphLoader {

QWidget *make(AnalysisGraphInputs inputs, QWidget *parent, QString *error)
{
    QString reason;
    // `inputs` lives only until `make` returns, so the factory has to take what it needs before
    // then.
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
