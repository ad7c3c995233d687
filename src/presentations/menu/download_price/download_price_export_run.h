#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/remote/download_price/download_price_enums.h"

#include <QCoroTask>
#include <QList>

// One download-price export: the window covered while it runs, the products' rows for the kind
// made in a worker from copies, the back-end's workbook saved in the Downloads folder with
// "Download Complete" and "Open". A failure shows its message ("Something went wrong" for one
// outside the app's failures, which also goes to the error handler). Completes when it has ended.
QCoro::Task<void> downloadDownloadPriceFile(QList<ProductLocalModelV2> products, DownloadPriceDownloadActionType kind);
