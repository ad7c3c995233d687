#pragma once

#include "data/models/remote/download_price/download_price_enums.h"

#include <QCoroTask>

// The largest workbook an upload sends; a larger one is refused before it is read.
inline constexpr qint64 downloadPriceMaxUploadBytes = 5 * 1024 * 1024;

// One upload of an edited workbook of the kind: the window covered while it runs, the file
// picked (from the Downloads folder), read and sent in Base64 (in a worker), and the products of the reply patched into
// the catalog and stored, then the kind's success message. A closed picker is "No File Selected"
// (info); a failure shows its message ("Something went wrong" for one outside the app's
// failures, which also goes to the error handler). Completes when it has ended.
QCoro::Task<void> runDownloadPriceUpload(DownloadPriceUploadActionType kind);
