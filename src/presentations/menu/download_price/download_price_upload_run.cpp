#include "download_price_upload_run.h"

#include "controllers/app_busy_guard.h"
#include "core/app_workers.h"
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

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>

namespace {

// What reading the picked workbook gave, in a worker: its Base64 text, or why it could not be read.
struct DownloadPriceReadWorkbook {
    QString base64;
    QString failure;
};

// The picked workbook's path; a closed picker is "No File Selected" (403), a workbook over the
// limit is refused by its size before anything of it is read.
QString downloadPricePickFile()
{
    const QString start = FileOperations::getFileDownloadsDirectory().value_or(QString());
    const std::optional<QString> path = DownloadPriceFilePicker::pick(start);
    if (!path)
        throw AppUnknownException(Tr::constantNoFileSelected(), 403, QString());
    if (QFileInfo(*path).size() > downloadPriceMaxUploadBytes)
        throw AppUnknownException(Tr::constantFileSizeIsGreaterThan5MBTryCompressingTheFileOrReduceTheFileSize(), 413,
                                  QString());
    return *path;
}

// Reads and encodes the workbook; runs in a worker, so it touches nothing but its copies.
DownloadPriceReadWorkbook downloadPriceReadAndEncode(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QString(), file.errorString()};
    // The size is checked again on the open file: it may have grown since it was picked.
    const QByteArray bytes = file.read(downloadPriceMaxUploadBytes + 1);
    if (bytes.size() > downloadPriceMaxUploadBytes)
        return {QString(), Tr::constantFileSizeIsGreaterThan5MBTryCompressingTheFileOrReduceTheFileSize()};
    return {QString::fromLatin1(bytes.toBase64()), QString()};
}

} // namespace

QCoro::Task<void> runDownloadPriceUpload(DownloadPriceUploadActionType kind)
{
    AppBusyGuard busy;
    try {
        const QString path = downloadPricePickFile();
        const DownloadPriceReadWorkbook read = co_await AppWorkers::run(downloadPriceReadAndEncode, path);
        if (!read.failure.isEmpty())
            throw AppUnknownException(read.failure, 404, QString());
        DownloadPriceUploadFileParamsModel params{kind, QStringLiteral("xlsx"), read.base64};
        const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
        const QString token = record ? record->token.value_or(QString()) : QString();
        const QList<DownloadPriceUploadProductRemoteModel> replies =
            co_await DownloadPriceController::instance().upload(params, token);
        ProductsController &catalog = ProductsController::instance();
        QList<ProductLocalModelV2> patched = patchUploadedProducts(catalog.products(), replies, kind);
        if (!patched.isEmpty())
            co_await catalog.updateProductsData(std::move(patched));
        busy.release();
        showNotification(
            NotificationModel(NotificationType::success, {.body = DownloadPriceTexts::getSuccessResponse(kind)}));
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
