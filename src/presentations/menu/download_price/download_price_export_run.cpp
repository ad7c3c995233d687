/*
 * Runs one Download Price export from products to saved file. The products are turned into rows
 * through AppWorkers, the rows are sent to the controller with the user's token, and the returned
 * file is saved as xlsx. The busy state spans the conversion and the download, and a failure in
 * either ends in a notification.
 */
#include "download_price_export_run.h"

#include "core/app_workers.h"
#include "functions/failure_notification.h"
#include "controllers/app_busy_guard.h"
#include "download_price_texts.h"

#include "controllers/auth_controller.h"
#include "controllers/download_price/download_price_controller.h"
#include "controllers/download_price/download_price_export_rows.h"
#include "core/app_exception.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/download_price/download_price_download_file_params_model.h"
#include "data/models/remote/download_price/download_price_downloaded_file_response_remote_model.h"
#include "functions/file_operations.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"

#include <QCoroFuture>

namespace {

QList<DownloadPriceDownloadProductParamsModel> downloadPriceRows(const QList<ProductLocalModelV2> &products,
                                                                 DownloadPriceDownloadActionType kind,
                                                                 const PriceListRowContext &context)
{
    QList<DownloadPriceDownloadProductParamsModel> rows;
    rows.reserve(products.size());
    for (const ProductLocalModelV2 &product : products)
        rows.append(convertDownloadPriceProductModel(product, kind, context));
    return rows;
}

} // namespace

// The products are taken by value because the coroutine goes on after its caller has returned.
QCoro::Task<void> downloadDownloadPriceFile(QList<ProductLocalModelV2> products, DownloadPriceDownloadActionType kind)
{
    AppBusyGuard busy;
    try {
        // Taken before the work is handed over, so that all rows are converted with the same
        // context.
        const PriceListRowContext context = PriceListRowContext::current();
        QFuture<QList<DownloadPriceDownloadProductParamsModel>> making =
            AppWorkers::run(&downloadPriceRows, products, kind, context);
        DownloadPriceDownloadFileParamsModel params;
        params.productList = co_await making;
        params.kind = kind;
        const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
        // Without a login record, or with one that has no token, the request goes out with an
        // empty token.
        const QString token = record ? record->token.value_or(QString()) : QString();
        const DownloadPriceDownloadedFileResponseRemoteModel file =
            co_await DownloadPriceController::instance().download(params, token);
        // The busy state ends before the file is saved, and in the failure branch before the
        // notification is shown.
        busy.release();
        (void)FileOperations::saveServerFile(file.file, file.fileName, QStringLiteral("xlsx"));
    } catch (...) {
        busy.release();
        showFailureNotification(std::current_exception(), QStringLiteral("download_price_export_run"));
    }
}
