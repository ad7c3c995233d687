#pragma once

#include "widgets/shared/widgets/analysis_graph_inputs.h"

#include <QString>

class QWidget;

// The charts of the analysis blocks are drawn by the chart library, which sits beside the app
// library and is loaded the first time a chart is made: starting the app never maps the chart
// component and the libraries it needs.
namespace AnalysisGraphLoader {

// A new chart of `inputs` under `parent`; an empty widget when the chart library cannot be loaded
// (the reason in `error`).
[[nodiscard]] QWidget *make(AnalysisGraphInputs inputs, QWidget *parent, QString *error = nullptr);

// The view a chart is drawn in, for an image of it; none for the empty widget.
[[nodiscard]] QWidget *chartView(QWidget *graph);

} // namespace AnalysisGraphLoader

// The chart library's one entry point: a chart of `inputs` (taken from it) under `parent`.
extern "C" using AnalysisGraphFactory = QWidget * (*)(AnalysisGraphInputs * inputs, QWidget *parent);
