/*
 * Runs one export as a coroutine: it gathers settings and login texts, has a worker make the rows
 * and their JSON, sends both off for the download and saves the file that comes back. Settings,
 * login and row context are read before the worker starts, which then needs only its arguments. A
 * failure at any of these steps lands in one catch block and is shown to the user.
 */
#include "price_list_export_run.h"

#include "controllers/app_busy_guard.h"
#include "core/app_workers.h"
#include "functions/failure_notification.h"
#include "l10n/text_accessors.h"

#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/price_list/price_list_controller.h"
#include "controllers/price_list/price_list_export_rows.h"
#include "core/app_exception.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/price_list/price_list_download_file_params_model.h"
#include "data/models/remote/price_list/price_list_downloaded_file_response_remote_model.h"
#include "functions/file_operations.h"
#include "functions/show_notification.h"

#include <QCoroFuture>

namespace {

// Brings both results back through one future, so the JSON belongs to exactly these rows.
struct PriceListExportRows {
    QList<PriceListProductParamsModel> rows;
    QString json;
};

// Runs in a worker, so it has to keep to its arguments and must not read the controllers.
PriceListExportRows priceListExportRows(const QList<ProductLocalModelV2> &products, const PriceListRowContext &context)
{
    PriceListExportRows made;
    made.rows.reserve(products.size());
    for (const ProductLocalModelV2 &product : products)
        made.rows.append(convertPriceListProductModel(product, context));
    made.json = PriceListDownloadFileParamsModel::rowsJson(made.rows);
    return made;
}

} // namespace

// The parameter is by value on purpose: the coroutine keeps its own list while suspended, whereas
// a reference could outlive the caller's list.
QCoro::Task<void> runPriceListExport(QList<ProductLocalModelV2> products)
{
    AppBusyGuard busy;
    try {
        PriceListDownloadFileParamsModel params;
        params.custSetting = getCustSettings();
        const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
        params.role = LoginLocalModel::generalText(record, &LoginProfileGeneralLocalModel::role);
        params.group = LoginLocalModel::generalText(record, &LoginProfileGeneralLocalModel::group);
        params.accountType = LoginLocalModel::generalText(record, &LoginProfileGeneralLocalModel::accountType);
        const PriceListRowContext context = PriceListRowContext::current();
        QFuture<PriceListExportRows> making = AppWorkers::run(&priceListExportRows, products, context);
        PriceListExportRows made = co_await making;
        // Moved, not copied; made is not read again.
        params.productList = std::move(made.rows);
        params.productListJson = std::move(made.json);
        const PriceListDownloadedFileResponseRemoteModel file =
            co_await PriceListController::instance().download(params);
        // Released before the file is saved, not when the coroutine ends, so the guard no longer
        // holds while the result is shown.
        busy.release();
        (void)FileOperations::saveServerFile(file.file, file.fileName, QStringLiteral("xlsx"));
    } catch (...) {
        // If saving throws, the guard was already released above, so release() has to bear a
        // second call.
        busy.release();
        showFailureNotification(std::current_exception(), QStringLiteral("price_list_export_run"));
    }
}
