/*
 * Moves bytes from outside into the Downloads folder and hands saved files and web addresses to
 * the desktop. A save runs createPartFile(), writes the bytes, then commitPartFile(), which cleans
 * the name through safeFileName() and picks a free one through freeFileName(). Until that last
 * rename the data sits under a prefixed part name, which is also how removeLeftoverPartFiles()
 * finds what a cut-off save left. Failures travel as exceptions; saveServerFile() turns an
 * AppException into a notice instead. The one shared state is the folder override, read on each
 * lookup of the Downloads folder.
 */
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
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <exception>

namespace {
// Unset means the platform's folder. A set but empty text still counts as an override and makes
// the lookup give no folder.
std::optional<QString> &downloadsOverride()
{
    static std::optional<QString> path;
    return path;
}

// The test is case-sensitive and only decides the order of opening; whether a file itself opens is
// up to isOpenableFileType().
bool isImagePath(const QString &path)
{
    return path.endsWith(QLatin1String(".jpg")) || path.endsWith(QLatin1String(".jpeg"))
           || path.endsWith(QLatin1String(".png")) || path.endsWith(QLatin1String(".gif"));
}

// An address without "http" counts as web here too, which keeps it out of the file list; open()
// then passes over it.
bool isWebTarget(const QString &target)
{
    return target.startsWith(QLatin1String("http")) || TextConversions::hasWebAddressForm(target);
}

// An error notice with the failure's message (the opener's own text when it has none).
void announceFailure(const AppException &error)
{
    NotificationOptions options;
    options.body = error.message().isEmpty() ? QString::fromUtf8(UtilsTexts::unableToOpenFile) : error.message();
    showNotification(NotificationModel(NotificationType::error, options));
}

// Being [[noreturn]], it lets commitPartFile() end on this call without a return value.
[[noreturn]] void refuseName(const QString &fileName)
{
    throw AppUnknownException(QString::fromUtf8(UtilsTexts::unsafeFileName), 400, fileName);
}
} // namespace

std::optional<QString> FileOperations::getFileDownloadsDirectory()
{
    const QString path =
        downloadsOverride() ? *downloadsOverride() : QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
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
    // For "data:;base64,QUJD" the marker is found at 5 and is 8 long, so the payload starts at 13:
    // "QUJD", which decodes to "ABC".
    const qsizetype at = dataAddress.lastIndexOf(marker);
    const QString payload = at < 0 ? dataAddress : dataAddress.mid(at + marker.size());
    return QByteArray::fromBase64(payload.toLatin1());
}

bool FileOperations::isDeviceName(const QString &segment)
{
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Only the text before the first dot counts, without outer spaces: "nul.tar.gz" and "con .txt"
    // match, while "console.txt" and "COM10" fail the anchored pattern.
    const QString stem = segment.section(QLatin1Char('.'), 0, 0).trimmed();
    return device.match(stem).hasMatch();
}

bool FileOperations::isSafeFileName(const QString &fileName)
{
    // Judges a name without changing it, unlike safeFileName(). Relative sub-folders are allowed:
    // "docs/a.pdf" passes, "docs/" fails on its empty last segment and "a/../b" on the "..".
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
        if (segment == QLatin1String("..") || FileOperations::isDeviceName(segment))
            return false;
    }
    return !segments.last().isEmpty() && segments.last() != QLatin1String(".");
}

bool FileOperations::isOpenableFileType(const QString &path)
{
    static const QStringList types{"pdf", "xlsx", "xls", "csv",  "docx", "pptx", "png",
                                   "jpg", "jpeg", "gif", "webp", "txt",  "zip"};
    return types.contains(QFileInfo(path).suffix().toLower());
}

QString FileOperations::safeFileName(const QString &name, const QString &extension, const QString &fallbackStem)
{
    // Backslashes become slashes first so that one cut handles both separators:
    // "..\\x/report.v2.pdf" leaves "report.v2.pdf", then suffix "pdf" and stem "report.v2". A
    // given extension replaces the name's own, so "scan.jpeg" with "pdf" ends as "scan.pdf". A dot
    // at position 0 does not start a suffix: ".env" is all stem and ends as "env".
    QString last = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
    QString suffix = extension;
    if (suffix.isEmpty() && last.lastIndexOf(QLatin1Char('.')) > 0)
        suffix = last.section(QLatin1Char('.'), -1);
    if (!extension.isEmpty() || !suffix.isEmpty())
        last = last.lastIndexOf(QLatin1Char('.')) > 0 ? last.left(last.lastIndexOf(QLatin1Char('.'))) : last;
    // Nothing that a file system or the Downloads folder would read as a path, a stream or a device.
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    const auto clean = [](const QString &text) {
        QString out;
        for (const QChar ch : text)
            out.append(ch.unicode() < 0x20 || ch.unicode() == 0x7f || forbidden.contains(ch) ? QLatin1Char('_') : ch);
        return out;
    };
    QString stem = clean(last).trimmed();
    while (stem.startsWith(QLatin1Char('.')))
        stem.remove(0, 1);
    // Windows drops trailing dots and spaces from names, so the saved name would differ from the
    // one returned.
    while (stem.endsWith(QLatin1Char('.')) || stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    if (stem.trimmed().isEmpty())
        stem = fallbackStem;
    // This has to follow the trimming, which can itself uncover a device name: ".nul" has become
    // "nul" by now and turns into "_nul".
    if (FileOperations::isDeviceName(stem))
        stem.prepend(QLatin1Char('_'));
    // The limit counts UTF-16 units of the stem alone, so a long name loses its end but keeps its
    // suffix.
    stem.truncate(180);
    // An extension may come with its dot: ".pdf" and "pdf" give the same result.
    suffix = clean(suffix).remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    return suffix.isEmpty() ? stem : stem + QLatin1Char('.') + suffix;
}

// The answer is only a look at the folder and reserves nothing; commitPartFile() copes with a name
// that is taken in the meantime.
QString FileOperations::freeFileName(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    const auto taken = [&dir](const QString &candidate) {
        // A dangling link is a taken name too.
        return QFileInfo(dir.filePath(candidate)).exists() || QFileInfo(dir.filePath(candidate)).isSymLink();
    };
    if (!taken(name))
        return name;
    // The suffix keeps its dot, so a taken "a.tar.gz" becomes "a.tar (2).gz". A leading dot is
    // part of the stem: ".env" becomes ".env (2)".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString suffix = dot > 0 ? name.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
        if (!taken(candidate))
            return candidate;
    }
}

QString FileOperations::partFilePrefix()
{
    // The leading dot hides parts on Unix. It also keeps them apart from finished files, because
    // the names commitPartFile() gives have lost their leading dots and cannot match the sweep's
    // pattern.
    return QStringLiteral(".saving-");
}

QString FileOperations::createPartFile(const QString &folder)
{
    const QString root = QDir(folder).absolutePath();
    if (!QDir().mkpath(root))
        throw AppUnknownException(QStringLiteral("Cannot create the folder %1").arg(root), 0, root);
    // Resolved after mkpath(), since a path that does not exist has no canonical form.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    // Made new (no file and no link is ever written through). The part's own name is short, so a
    // name that just fits the folder still fits as a part.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A 64-bit number takes at most 13 digits in base 36, so the name is at most 8 + 13 + 5 =
        // 26 characters.
        const QString candidate = QDir(root).filePath(
            partFilePrefix() + QStringLiteral("%1.part").arg(QRandomGenerator::global()->generate64(), 0, 36));
        QFile part(candidate);
        if (!part.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // NewOnly refuses an existing entry. Only a taken name is worth another random one; a
            // different cause, such as missing write permission, is thrown at once.
            if (QFileInfo(candidate).exists() || QFileInfo(candidate).isSymLink())
                continue;
            throw AppUnknownException(part.errorString(), 0, candidate);
        }
        part.close();
        // Checks where the new file really lies once links are resolved. A mismatch removes it and
        // ends in the refusal below, as do 100 taken names.
        if (QFileInfo(candidate).canonicalPath() != canonicalRoot) {
            QFile::remove(candidate);
            break;
        }
        // The part is empty and closed, and from here the caller owns it: it must be committed or
        // removed.
        return candidate;
    }
    throw AppUnknownException(QString::fromUtf8(UtilsTexts::unsafeFileName), 400, root);
}

QString FileOperations::commitPartFile(const QString &partPath, const QString &fileName, const QString &extension)
{
    // The target folder comes from the part itself, so the rename stays within one folder.
    const QString root = QFileInfo(partPath).absolutePath();
    const QString name = safeFileName(fileName, extension);
    const QFileInfo part(partPath);
    // isFile() looks through a link to its target, so the link test is needed as well.
    if (!part.isFile() || part.isSymLink()) {
        QFile::remove(partPath);
        refuseName(fileName);
    }
    // Renaming never replaces a file: a name taken between the look and the rename (another
    // program, another save) moves on to the next free one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = QDir(root).filePath(freeFileName(root, name));
        QFile file(partPath);
        if (file.rename(path))
            return QDir::toNativeSeparators(path);
        // The rename failed although the name is still free, so this is a real error and not a
        // lost race; trying again would not help.
        if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) {
            const QString reason = file.errorString();
            QFile::remove(partPath);
            throw AppUnknownException(reason, 0, path);
        }
    }
    QFile::remove(partPath);
    refuseName(fileName);
}

int FileOperations::removeLeftoverPartFiles(const QString &folder)
{
    int removed = 0;
    const auto sweep = [&removed](const QDir &dir) {
        // Hidden is needed because the parts begin with a dot. The match is by name alone and
        // cannot tell a leftover from the part of a save still running, so sweep only when no save
        // is under way in the folder.
        const QStringList parts = dir.entryList({partFilePrefix() + QLatin1Char('*')},
                                                QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
        for (const QString &name : parts) {
            if (QFile::remove(dir.filePath(name)))
                ++removed;
        }
    };
    const QDir root(folder);
    sweep(root);
    for (const QString &sub : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        sweep(QDir(root.filePath(sub)));
    return removed;
}

QString FileOperations::saveFile(const QByteArray &bytes, const QString &fileName, const QString &extension)
{
    const std::optional<QString> folder = getFileDownloadsDirectory();
    if (!folder)
        throw AppUnknownException(Tr::constantNoDownloadDirectoryFound(), 404, QString());
    // The bytes go into a hidden part file of the folder first and take their name only once they
    // are all on disk: a save cut off by a killed app or a full disk never leaves a partial file
    // under the name.
    const QString partPath = createPartFile(*folder);
    QFile part(partPath);
    // A short write or a failed flush counts as failure; flush() hands the buffered bytes to the
    // system, so a full disk can show up here, before the file gets its name.
    if (!part.open(QIODevice::WriteOnly | QIODevice::Append) || part.write(bytes) != bytes.size() || !part.flush()) {
        const QString reason = part.errorString();
        part.close();
        QFile::remove(partPath);
        throw AppUnknownException(reason, 0, partPath);
    }
    // Closed before the rename, because Windows does not rename a file that is held open this way.
    part.close();
    return commitPartFile(partPath, fileName, extension);
}

std::optional<QString> FileOperations::saveServerFile(const QString &dataAddress, const QString &fileName,
                                                      const QString &extension)
{
    QString path;
    try {
        path = saveFile(decodeDataAddress(dataAddress), fileName, extension);
    } catch (const AppException &error) {
        announceFailure(error);
        return std::nullopt;
    }
    // The button is pressed after this method has returned, so the lambda holds its own copy of
    // the path and catches its own failures.
    showDownloadComplete(
        [path] {
            try {
                open({path});
            } catch (const AppException &error) {
                announceFailure(error);
            }
        },
        {}, false);
    return path;
}

void FileOperations::openDownloadsDirectory()
{
    const std::optional<QString> folder = getFileDownloadsDirectory();
    const QUrl url = folder ? QUrl::fromLocalFile(*folder) : QUrl();
    // The tests run in order: without a folder, nothing is launched. The exception's message stays
    // empty, which makes announceFailure() fall back to the opener's text.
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
            // The result of the launch is not looked at, so an address that fails to open raises
            // no error.
            if (DesktopLauncher::canLaunch(url))
                DesktopLauncher::launch(url);
        }
        if (!files.isEmpty()) {
            // The folder comes first; if it cannot be shown, the exception skips the opening of
            // the files.
            openDownloadsDirectory();
            openPlatformAppFiles(files);
        }
    } catch (const AppException &) {
        openDownloadsDirectory();
        throw;
    } catch (const std::exception &error) {
        openDownloadsDirectory();
        throw AppUnknownException(QString::fromUtf8(UtilsTexts::unableToOpenFile), 404,
                                  QString::fromUtf8(error.what()));
    }
}

void FileOperations::showInFolder(const QStringList &files)
{
    QStringList folders;
    for (const QString &file : files) {
        const QString folder = QFileInfo(file).absolutePath();
        // An empty entry is left out because its absolute path would be the working directory.
        // Files sharing a folder show it once.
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
    // Images go first in reverse order, then the rest as given: a.png, c.pdf, b.png open as b.png,
    // a.png, c.pdf.
    QStringList ordered(images.rbegin(), images.rend());
    ordered += others;
    for (const QString &file : ordered) {
        // Only documents and images open in an application; anything else is shown in its folder.
        const QUrl url =
            isOpenableFileType(file) ? QUrl::fromLocalFile(file) : QUrl::fromLocalFile(QFileInfo(file).absolutePath());
        if (DesktopLauncher::canLaunch(url))
            DesktopLauncher::launch(url);
    }
}
