#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QCoroTask>
#include <QList>

// One price-list export: the window covered while it runs, the rows and their JSON made in a
// worker from copies, the back-end's workbook saved in the Downloads folder with "Download
// Complete" and "Open". A failure shows its message ("Something went wrong" for one outside the
// app's failures, which also goes to the error handler). Completes when it has ended.
QCoro::Task<void> runPriceListExport(QList<ProductLocalModelV2> products);
