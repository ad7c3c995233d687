#include "download_price_upload_run.h"

#include "download_price_busy_guard.h"
#include "download_price_file_picker.h"
#include "download_price_texts.h"

#include "controllers/auth_controller.h"
#include "controllers/download_price/download_price_controller.h"
#include "controllers/download_price/download_price_upload_patch.h"
#include "controllers/products_controller.h"
#include "core/app_exception.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/download_price/download_price_upload_file_params_model.h"
#include "data/models/remote/download_price/download_price_upload_product_remote_model.h"
#include "functions/file_operations.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"

#include <QFile>

namespace {

// The picked workbook's bytes; a closed picker is "No File Selected" (403).
QByteArray downloadPricePickFile()
{
    const QString start = FileOperations::getFileDownloadsDirectory().value_or(QString());
    const std::optional<QString> path = DownloadPriceFilePicker::pick(start);
    if (!path)
        throw AppUnknownException(Tr::constantNoFileSelected(), 403, QString());
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppUnknownException(file.errorString(), 404, QString());
    return file.readAll();
}

} // namespace

QCoro::Task<void> runDownloadPriceUpload(DownloadPriceUploadActionType kind)
{
    DownloadPriceBusyGuard busy;
    try {
        const QByteArray bytes = downloadPricePickFile();
        DownloadPriceUploadFileParamsModel params{kind, QStringLiteral("xlsx"), QString::fromLatin1(bytes.toBase64())};
        const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
        const QString token = record ? record->token.value_or(QString()) : QString();
        const QList<DownloadPriceUploadProductRemoteModel> replies =
            co_await DownloadPriceController::instance().upload(params, token);
        ProductsController &catalog = ProductsController::instance();
        QList<ProductLocalModelV2> patched = patchUploadedProducts(catalog.products.value(), replies, kind);
        if (!patched.isEmpty())
            co_await catalog.updateProductsData(std::move(patched));
        busy.release();
        showNotification(NotificationModel(NotificationType::success,
                                           {.body = DownloadPriceTexts::getSuccessResponse(kind)}));
    } catch (const AppException &error) {
        busy.release();
        const NotificationType type = error.statusCode() == 403 ? NotificationType::info : NotificationType::error;
        showNotification(NotificationModel(type, {.body = error.message()}));
    } catch (...) {
        busy.release();
        reportUnexpectedError(std::current_exception(), QStringLiteral("download_price_upload_run"));
        showNotification(NotificationModel(NotificationType::error, {.body = Tr::messageBannerSomethingWentWrong()}));
    }
}
