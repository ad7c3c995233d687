#include "functions/file_operations.h"

#include "core/app_exception.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "functions/text_conversions.h"
#include "functions/utils_texts.h"
#include "l10n/text_accessors.h"
#include "platform/desktop_launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <exception>

namespace {
std::optional<QString> &downloadsOverride()
{
    static std::optional<QString> path;
    return path;
}

bool isImagePath(const QString &path)
{
    return path.endsWith(QLatin1String(".jpg")) || path.endsWith(QLatin1String(".jpeg"))
        || path.endsWith(QLatin1String(".png")) || path.endsWith(QLatin1String(".gif"));
}

bool isWebTarget(const QString &target)
{
    return target.startsWith(QLatin1String("http")) || TextConversions::hasWebAddressForm(target);
}

bool isDeviceName(const QString &segment)
{
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString stem = segment.section(QLatin1Char('.'), 0, 0).trimmed();
    return device.match(stem).hasMatch();
}

// An error notice with the failure's message (the opener's own text when it has none).
void announceFailure(const AppException &error)
{
    NotificationOptions options;
    options.body = error.message().isEmpty() ? QString::fromUtf8(UtilsTexts::unableToOpenFile) : error.message();
    showNotification(NotificationModel(NotificationType::error, options));
}

[[noreturn]] void refuseName(const QString &fileName)
{
    throw AppUnknownException(QString::fromUtf8(UtilsTexts::unsafeFileName), 400, fileName);
}
} // namespace

std::optional<QString> FileOperations::getFileDownloadsDirectory()
{
    const QString path = downloadsOverride() ? *downloadsOverride()
                                             : QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

void FileOperations::setDownloadsDirectoryOverride(std::optional<QString> path)
{
    downloadsOverride() = std::move(path);
}

QByteArray FileOperations::decodeDataAddress(const QString &dataAddress)
{
    const QLatin1String marker(";base64,");
    const qsizetype at = dataAddress.lastIndexOf(marker);
    const QString payload = at < 0 ? dataAddress : dataAddress.mid(at + marker.size());
    return QByteArray::fromBase64(payload.toLatin1());
}

bool FileOperations::isSafeFileName(const QString &fileName)
{
    if (fileName.trimmed().isEmpty() || fileName.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(fileName))
        return false;
    // Backslashes and drive or stream colons mean another folder on some platform.
    if (fileName.contains(QLatin1Char('\\')) || fileName.contains(QLatin1Char(':')))
        return false;
    for (QChar c : fileName) {
        if (c.unicode() < 0x20)
            return false;
    }
    const QStringList segments = fileName.split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        if (segment == QLatin1String("..") || isDeviceName(segment))
            return false;
    }
    return !segments.last().isEmpty() && segments.last() != QLatin1String(".");
}

bool FileOperations::isOpenableFileType(const QString &path)
{
    static const QStringList types{"pdf", "xlsx", "xls", "csv", "docx", "pptx", "png",
                                   "jpg", "jpeg", "gif", "webp", "txt", "zip"};
    return types.contains(QFileInfo(path).suffix().toLower());
}

QString FileOperations::saveFile(const QByteArray &bytes, const QString &fileName)
{
    const std::optional<QString> folder = getFileDownloadsDirectory();
    if (!folder)
        throw AppUnknownException(Tr::constantNoDownloadDirectoryFound(), 404, QString());
    if (!isSafeFileName(fileName))
        refuseName(fileName);
    const QString root = QDir(*folder).absolutePath();
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + fileName);
    if (!path.startsWith(root + QLatin1Char('/')))
        refuseName(fileName);
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw AppUnknownException(QStringLiteral("Cannot create the folder %1").arg(info.absolutePath()), 0, path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw AppUnknownException(file.errorString(), 0, path);
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.close();
        throw AppUnknownException(reason, 0, path);
    }
    file.close();
    return QDir::toNativeSeparators(path);
}

std::optional<QString> FileOperations::saveServerFile(const QString &dataAddress,
                                                     const QString &fileName)
{
    QString path;
    try {
        path = saveFile(decodeDataAddress(dataAddress), fileName);
    } catch (const AppException &error) {
        announceFailure(error);
        return std::nullopt;
    }
    NotificationButtonModel openButton;
    openButton.label = Tr::constantOpen();
    openButton.onPressed = [path](const NotificationModel &) {
        try {
            open({path});
        } catch (const AppException &error) {
            announceFailure(error);
        }
    };
    NotificationOptions options;
    options.body = Tr::messageBannerDownloadComplete();
    options.buttons = QList<NotificationButtonModel>{openButton};
    showNotification(NotificationModel(NotificationType::success, options));
    return path;
}

void FileOperations::openDownloadsDirectory()
{
    const std::optional<QString> folder = getFileDownloadsDirectory();
    const QUrl url = folder ? QUrl::fromLocalFile(*folder) : QUrl();
    if (!folder || !DesktopLauncher::canLaunch(url) || !DesktopLauncher::launch(url))
        throw AppUnknownException(QString(), 404, QStringLiteral("The Downloads folder cannot be shown"));
}

void FileOperations::open(const QStringList &targets)
{
    if (targets.isEmpty())
        return;
    QStringList webAddresses;
    QStringList files;
    for (const QString &target : targets)
        (isWebTarget(target) ? webAddresses : files).append(target);
    try {
        for (const QString &address : webAddresses) {
            if (!address.startsWith(QLatin1String("http")))
                continue;
            const QUrl url(address);
            if (DesktopLauncher::canLaunch(url))
                DesktopLauncher::launch(url);
        }
        if (!files.isEmpty()) {
            openDownloadsDirectory();
            openPlatformAppFiles(files);
        }
    } catch (const AppException &) {
        openDownloadsDirectory();
        throw;
    } catch (const std::exception &error) {
        openDownloadsDirectory();
        throw AppUnknownException(QString::fromUtf8(UtilsTexts::unableToOpenFile), 404, QString::fromUtf8(error.what()));
    }
}

void FileOperations::showInFolder(const QStringList &files)
{
    QStringList folders;
    for (const QString &file : files) {
        const QString folder = QFileInfo(file).absolutePath();
        if (!file.isEmpty() && !folders.contains(folder))
            folders.append(folder);
    }
    for (const QString &folder : std::as_const(folders)) {
        const QUrl url = QUrl::fromLocalFile(folder);
        if (!DesktopLauncher::canLaunch(url) || !DesktopLauncher::launch(url))
            throw AppUnknownException(QString::fromUtf8(UtilsTexts::unableToOpenFile), 404,
                                      QStringLiteral("The folder cannot be shown"));
    }
}

void FileOperations::openPlatformAppFiles(const QStringList &files)
{
    QStringList images;
    QStringList others;
    for (const QString &file : files)
        (isImagePath(file) ? images : others).append(file);
    QStringList ordered(images.rbegin(), images.rend());
    ordered += others;
    for (const QString &file : ordered) {
        // Only documents and images open in an application; anything else is shown in its folder.
        const QUrl url = isOpenableFileType(file) ? QUrl::fromLocalFile(file)
                                                  : QUrl::fromLocalFile(QFileInfo(file).absolutePath());
        if (DesktopLauncher::canLaunch(url))
            DesktopLauncher::launch(url);
    }
}
