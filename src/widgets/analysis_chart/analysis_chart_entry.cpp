// The chart library's entry point: the app library makes its analysis charts through it, once it
// has loaded the library on the first chart.

#include "widgets/analysis_chart/analysis_graph_widget.h"
#include "widgets/shared/widgets/analysis_graph_loader.h"

extern "C" Q_DECL_EXPORT QWidget *vtx_make_analysis_graph(AnalysisGraphInputs *inputs, QWidget *parent)
{
    return new AnalysisGraphWidget(std::move(*inputs), parent);
}
