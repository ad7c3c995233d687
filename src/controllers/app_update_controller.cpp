/*
 * Finds, downloads and starts program updates. checkForUpdates() asks the back-end for an offer,
 * stores it in the controller and settles the state; a newer version leads to a notice whose
 * buttons start the download or the installation. downloadInstaller() fetches the file, compares
 * it with the offer's hash and writes a sealed manifest beside it. installUpdate() relies on that
 * manifest: it compares file, manifest and offer again in a worker, then writes and launches the
 * install script and closes the window. These steps share the stored offer and m_updateState, so a
 * check has to come before a download.
 */
#include "app_update_controller.h"

#include "core/app_exception.h"
#include "core/app_workers.h"
#include "core/local_data_folder.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "core/web_address.h"
#include "controllers/root_controller.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/app_update/app_update_response_model.h"
#include "data/repositories/remote/app_update/app_update_remote_repository.h"
#include "data/repositories/remote/bg_file_downloader/bg_file_downloader_repository.h"
#include "functions/show_notification.h"
#include "l10n/fixed_texts.h"
#include "l10n/text_accessors.h"
#include "platform/install_script_launcher.h"
#include "platform/secret_protector.h"
#include "platform/window_manager.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDate>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <stdexcept>

namespace {

// The user reads the general localised message; the detail carries the technical reason
// separately.
AppUnknownException somethingWentWrong(const QString &detail, qint64 code = 404)
{
    return AppUnknownException(Tr::messageBannerSomethingWentWrong(), code, detail);
}

// Rethrows the stored exception to find its type, so the pointer must not be null. An AppException
// with a message gives that text; an empty message or another exception type falls through to the
// fixed text.
QString messageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppException &failure) {
        if (!failure.message().isEmpty())
            return failure.message();
    } catch (...) {
    }
    return FixedTexts::somethingWentWrong();
}

// --- Versions ------------------------------------------------------------------------------

struct SemanticVersion {
    // Parts missing from the text stay 0, so "1.2" equals "1.2.0".
    qulonglong major = 0;
    qulonglong minor = 0;
    qulonglong patch = 0;
    // The dot-separated identifiers after the hyphen; empty for a release, which ranks above its
    // own pre-releases.
    QStringList preRelease;
};

// The whole text must match (no spaces around it); a pre-release is made of non-empty
// identifiers; every number, the ignored ones and numeric identifiers too, fits in 64 bits.
SemanticVersion parseVersion(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d+)(?:\.(\d+))?(?:\.(\d+))?((?:\.\d+)*)(?:-([0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*))?(?:\+([0-9A-Za-z.-]+))?$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    const auto refuse = [&text] { return std::invalid_argument("Not a semantic version: " + text.toStdString()); };
    if (!match.hasMatch())
        throw refuse();
    // An optional group that did not take part is empty and counts as 0; digits that overflow 64
    // bits refuse the whole version instead of being cut.
    const auto number = [&refuse](const QString &digits) {
        if (digits.isEmpty())
            return qulonglong(0);
        bool fits = false;
        const qulonglong value = digits.toULongLong(&fits);
        if (!fits)
            throw refuse();
        return value;
    };
    SemanticVersion version;
    version.major = number(match.captured(1));
    version.minor = number(match.captured(2));
    version.patch = number(match.captured(3));
    // The value is dropped, but the call still refuses a part that is too large.
    for (const QString &ignored : match.captured(4).split(QLatin1Char('.'), Qt::SkipEmptyParts))
        (void)number(ignored);
    if (match.hasCaptured(5)) {
        version.preRelease = match.captured(5).split(QLatin1Char('.'));
        // Only identifiers made wholly of digits are range-checked; "rc1" is text and may have any
        // length.
        for (const QString &identifier : version.preRelease)
            if (std::all_of(identifier.cbegin(), identifier.cend(), [](QChar c) { return c.isDigit(); }))
                (void)number(identifier);
    }
    return version;
}

// Orders two pre-release identifiers: numbers as numbers and below any other text.
int compareIdentifiers(const QString &a, const QString &b)
{
    bool aNumeric = false;
    bool bNumeric = false;
    const qulonglong aValue = a.toULongLong(&aNumeric);
    const qulonglong bValue = b.toULongLong(&bNumeric);
    // Numeric comparison puts "2" below "10", which a text comparison would reverse.
    if (aNumeric && bNumeric)
        return aValue < bValue ? -1 : (aValue > bValue ? 1 : 0);
    // Exactly one side is a number here, and that side is the lower one: "7" comes before "beta".
    if (aNumeric != bNumeric)
        return aNumeric ? -1 : 1;
    return QString::compare(a, b, Qt::CaseSensitive);
}

// Returns -1, 0 or 1 for a below, equal to or above b. The first differing number decides, so
// 1.10.0 is above 1.9.0 because 10 exceeds 9 in the minor part.
int compareVersions(const SemanticVersion &a, const SemanticVersion &b)
{
    for (const auto &[x, y] : {std::pair{a.major, b.major}, std::pair{a.minor, b.minor}, std::pair{a.patch, b.patch}}) {
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With equal numbers, a version without a pre-release wins: 2.0.0 against 2.0.0-rc.1 gives 1,
    // and two plain releases give 0.
    if (a.preRelease.isEmpty() || b.preRelease.isEmpty())
        return a.preRelease.isEmpty() == b.preRelease.isEmpty() ? 0 : (a.preRelease.isEmpty() ? 1 : -1);
    // Compares only the positions both sides have: rc.2 against rc.10 is equal at "rc" and decided
    // by 2 below 10.
    for (qsizetype i = 0; i < std::min(a.preRelease.size(), b.preRelease.size()); ++i) {
        if (const int order = compareIdentifiers(a.preRelease.at(i), b.preRelease.at(i)); order != 0)
            return order;
    }
    // All shared identifiers are equal, so the longer list ranks higher: "rc" is below "rc.1".
    return a.preRelease.size() == b.preRelease.size() ? 0 : (a.preRelease.size() < b.preRelease.size() ? -1 : 1);
}

// --- The installer on disk -----------------------------------------------------------------

// Installers come over https; plain http only from this machine (the sample back-end, tests).
bool isTrustedInstallerAddress(const QString &address)
{
    // Strict parsing makes a malformed address invalid instead of having Qt repair it; an address
    // without a host is refused as well.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && WebAddress::isLoopbackHost(url.host());
}

// What is recorded about a finished download. installerMatches() compares these values with the
// offer and with the file on disk.
struct InstallerManifest {
    QString version;
    QString sha256;
    // No real file has this size, so a manifest that was never filled in cannot match one.
    qint64 size = -1;
};

// The manifest is sealed with the user's own key (the one that protects the sign-in): a manifest
// that anybody else wrote beside an installer, however well-formed, does not open. Runs in a
// worker, so it opens the key on its own.
std::optional<InstallerManifest> readManifest(const QString &path)
{
    // A missing file, a text that is not sealed, a failed unsealing and a wrong JSON shape all end
    // in nullopt, so the caller needs only one test for an unusable manifest.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString sealed = QString::fromUtf8(file.readAll());
    if (!SecretProtector::isProtected(sealed))
        return std::nullopt;
    QString plain;
    try {
        plain = SecretProtector(SecretProtector::defaultKeyFilePath()).unprotect(sealed);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    const QJsonDocument document = QJsonDocument::fromJson(plain.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue version = object.value(QLatin1String("version"));
    const QJsonValue sha256 = object.value(QLatin1String("sha256"));
    const QJsonValue size = object.value(QLatin1String("size"));
    if (!version.isString() || !sha256.isString() || !size.isDouble())
        return std::nullopt;
    return InstallerManifest{version.toString(), sha256.toString(), static_cast<qint64>(size.toDouble())};
}

bool writeManifest(const QString &path, const InstallerManifest &manifest)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(). The early
    // returns below therefore leave an existing manifest as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The key names must stay the same as those readManifest() looks up, or the installer's
    // manifest is no longer accepted.
    const QJsonObject object{{"version", manifest.version}, {"sha256", manifest.sha256}, {"size", manifest.size}};
    QString sealed;
    try {
        sealed = SecretProtector(SecretProtector::defaultKeyFilePath())
                     .protect(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    } catch (const std::exception &) {
        return false;
    }
    file.write(sealed.toUtf8());
    // False also when an earlier write failed, so the result of write() needs no test of its own.
    return file.commit();
}

// Whether the installer is the one our download wrote for `version`, byte for byte, and matches
// the offer's hash when it named one. Reads the whole file: runs in a worker.
bool installerMatches(QString installer, QString version, QString offeredSha256)
{
    // The parameters are copies because this runs on a worker thread while the controller's own
    // offer may change.
    const std::optional<InstallerManifest> manifest = readManifest(AppUpdateController::manifestPathFor(installer));
    // The comparisons that need only the manifest come first; they spare reading a large installer
    // whose version is already wrong.
    if (!manifest || manifest->version != version || manifest->sha256.isEmpty())
        return false;
    // An offer without a hash skips this test, and the manifest's own hash then decides alone.
    if (!offeredSha256.isEmpty() && manifest->sha256 != offeredSha256)
        return false;
    // The digest is taken from the file as it is now, so a change made after the download shows up
    // as another hash or size.
    const std::optional<BgDownloadOutcome> digest = BgFileDownloaderRepository::fileDigest(installer);
    return digest && digest->sha256 == manifest->sha256 && digest->size == manifest->size;
}

// The two files go together: a manifest left behind would describe an installer that is gone.
// QFile::remove() only returns false for a file that does not exist, so a partial pair is no
// problem.
void removeInstaller(const QString &installer)
{
    QFile::remove(installer);
    QFile::remove(AppUpdateController::manifestPathFor(installer));
}

// --- Notifications -------------------------------------------------------------------------

// Closes the dialog that holds the context (the settings dialog of the update page); a context
// in no dialog closes nothing.
void closeDialogOf(const QPointer<QWidget> &context)
{
    // Starts at the context itself and climbs through its parents, so the innermost dialog is the
    // one rejected. A context that has been deleted reads as null and the loop does not run.
    for (QWidget *widget = context; widget; widget = widget->parentWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(widget)) {
            dialog->reject();
            return;
        }
    }
}

// False for a deleted context too, since the QPointer is then null; the window is tested because
// the widget may sit inside a hidden one.
bool isShown(const QPointer<QWidget> &context)
{
    return context && context->window() && context->window()->isVisible();
}

// Runs the install and shows its failure, for the buttons that nobody else waits on.
QCoro::Task<void> installShowingFailure(QString installer)
{
    try {
        co_await AppUpdateController::instance().installUpdate(installer);
    } catch (...) {
        showNotification(NotificationModel(NotificationType::error, {.body = messageOf(std::current_exception())}));
    }
}

// Button handlers cannot wait, so the task runs detached; installShowingFailure() turns its errors
// into a notice.
void startInstall(const QString &installer)
{
    launchDetached(installShowingFailure(installer), QStringLiteral("AppUpdateController"), QStringLiteral("install"));
}

QString escapedLines(const QString &plain)
{
    // Escaping has to come before the line breaks are inserted, otherwise the tags would be
    // escaped as well. "a<b" followed by a newline becomes "a&lt;b<br>".
    return plain.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// Builds the success notice offered once an installer is ready, both after a download and when a
// check finds a matching one on disk.
NotificationModel installationNotice(const QString &installer, const QStringList &notes)
{
    QString rich = escapedLines(Tr::constantNewUpdateDownloaded() + QStringLiteral(".\n"))
                   + escapedLines(Tr::constantWouldYouLikeToInstallTheUpdateNowOrLater() + QStringLiteral("?\n"))
                   + escapedLines(QStringLiteral("\n") + Tr::constantWhatsNew() + QStringLiteral("!!!\n"));
    // Release notes come from the back-end's reply, so they pass through the same escaping as the
    // fixed texts and cannot add markup to the rich body.
    for (const QString &line : notes)
        rich += escapedLines(line + QStringLiteral("\n"));
    NotificationButtonModel installNow;
    installNow.label = Tr::constantInstallNow();
    installNow.primary = true;
    // The path is captured by value because the notice outlives this call.
    installNow.onPressed = [installer](const NotificationModel &) { startInstall(installer); };
    NotificationButtonModel later;
    later.label = QStringLiteral("Later");
    later.onPressed = [](const NotificationModel &) {};
    NotificationOptions options;
    options.richBody = rich;
    options.buttons = QList<NotificationButtonModel>{installNow, later};
    return NotificationModel(NotificationType::success, options);
}

// Builds the notice for an offer that still has to be downloaded. The context travels into the
// handlers as a QPointer, so a page closed before the click reads as null there.
NotificationModel availableNotice(const QPointer<QWidget> &context, bool hasContext, const QString &version)
{
    NotificationButtonModel downloadAndInstall;
    downloadAndInstall.label = Tr::constantDownloadAndInstall();
    downloadAndInstall.primary = true;
    // Passes the context on, so that the installation dialog can open over it after the download.
    downloadAndInstall.onPressed = [context](const NotificationModel &) {
        launchDetached(AppUpdateController::instance().downloadAndInstallUpdate(context),
                       QStringLiteral("AppUpdateController"), QStringLiteral("download and install"));
    };
    NotificationButtonModel download;
    download.label = Tr::buttonDownload();
    download.primary = true;
    // Needs no context: downloadUpdate() ends in a notice, not in a dialog.
    download.onPressed = [](const NotificationModel &) {
        launchDetached(AppUpdateController::instance().downloadUpdate(), QStringLiteral("AppUpdateController"),
                       QStringLiteral("download"));
    };
    NotificationButtonModel later;
    later.label = Tr::constantLater();
    later.primary = false;
    // hasContext tells whether the check was started from a widget; closeDialogOf() copes with one
    // that has since been deleted.
    later.onPressed = [context, hasContext](const NotificationModel &) {
        if (hasContext)
            closeDialogOf(context);
    };
    NotificationOptions options;
    options.body = Tr::constantNewVersionIsAvailableToDownload() + QStringLiteral(".\nVersion: ") + version;
    options.buttons = QList<NotificationButtonModel>{downloadAndInstall, download, later};
    return NotificationModel(NotificationType::info, options);
}

void notify(NotificationType type, const QString &body)
{
    showNotification(NotificationModel(type, {.body = body}));
}

// One set of hooks for the whole process, created on first use; setHooks() replaces it and
// downloadAndInstallUpdate() reads it.
AppUpdateController::Hooks &appUpdateHooks()
{
    static AppUpdateController::Hooks hooks;
    return hooks;
}

// The check after start-up: nobody waits for it, and a failure only leaves the state at error.
QCoro::Task<void> automaticCheck(AppUpdateController *controller)
{
    // Without a window the check runs with no context, and with a visible one it uses that window.
    // A window that exists but is hidden means no check at all.
    try {
        QPointer<QWidget> window = WindowManager::instance().window();
        if (!window) {
            co_await controller->checkForUpdates();
        } else if (window->isVisible()) {
            co_await controller->checkForUpdates(window);
        }
    } catch (const std::exception &error) {
        qDebug().noquote() << "Update check failed:" << error.what();
    } catch (...) {
        qDebug().noquote() << "Update check failed";
    }
}

} // namespace

AppUpdateController::AppUpdateController()
    : m_repository(std::make_unique<AppUpdateRemoteRepository>()),
      m_downloader(std::make_unique<BgFileDownloaderRepository>())
{
}

AppUpdateController::~AppUpdateController() = default;

void AppUpdateController::onInit()
{
    // The controller is the timer's context object, so the check is dropped if the controller is
    // destroyed before the delay ends.
    QTimer::singleShot(firstCheckDelay, this, [this] {
        launchDetached(automaticCheck(this), QStringLiteral("AppUpdateController"), QStringLiteral("automatic check"));
    });
}

void AppUpdateController::setHooks(Hooks hooks)
{
    appUpdateHooks() = std::move(hooks);
}

void AppUpdateController::setDownloader(std::unique_ptr<BgFileDownloaderRepository> downloader)
{
    // Null brings back the default downloader, so m_downloader is never left empty here.
    m_downloader = downloader ? std::move(downloader) : std::make_unique<BgFileDownloaderRepository>();
}

bool AppUpdateController::isNewerVersion(const QString &offered, const QString &current)
{
    // Equal versions are not newer: 1.4 offered against 1.4.0 gives false. A text that does not
    // parse throws std::invalid_argument, which checkForUpdates() treats like its other failures.
    return compareVersions(parseVersion(offered), parseVersion(current)) > 0;
}

// Needs a data folder and a stored offer, and throws when either is missing. The file name is the
// same for every version, so only the manifest beside it tells which version the file holds.
QString AppUpdateController::getFilePath() const
{
    const QString folder = LocalDataFolder::externalDirPath();
    if (folder.isEmpty())
        throw AppUnknownException(QStringLiteral("Local storage directory path does not exists"), 404,
                                  QStringLiteral("externalDirPath var is null"));
    if (!m_latestVersion)
        throw somethingWentWrong(QStringLiteral("New version not available"));
    return QDir(folder).filePath(QStringLiteral("app_updates/update.exe"));
}

QString AppUpdateController::manifestPathFor(const QString &installerPath)
{
    // Derived from the installer's folder alone: "updates/update.exe" gives "updates/update.json".
    // Writing, checking and removing all use this one rule.
    return QFileInfo(installerPath).dir().filePath(QStringLiteral("update.json"));
}

// Returns an empty path without a data folder instead of throwing; installUpdate() tests the
// folder before it calls this.
QString AppUpdateController::scriptPath()
{
    const QString folder = LocalDataFolder::externalDirPath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("app_updates/script.bat"));
}

QCoro::Task<void> AppUpdateController::checkForUpdates(QPointer<QWidget> context)
{
    // Remembered before the first wait, because the widget may be deleted meanwhile and a null
    // context would then look like a check without one.
    const bool hasContext = !context.isNull();
    QPointer<AppUpdateController> self(this);
    try {
        m_updateState = VTXAppUpdateEnum::checking;
        if (LocalDataFolder::externalDirPath().isEmpty())
            throw somethingWentWrong(QStringLiteral("externalDirPath var is null"));
        const QString auth = AppUpdateRemoteRepository::authKeyFor(QDate::currentDate());
        const AppUpdateResponseModel reply = co_await m_repository->checkForUpdates(auth);
        // No member may be touched once the controller is gone, hence the guard after each wait.
        if (!self)
            co_return;
        if (reply.version.isEmpty() || reply.url.isEmpty()) {
            // Nothing offered: settle rather than stay in the checking state.
            m_updateState = VTXAppUpdateEnum::upToDate;
            co_return;
        }
        // The offer is stored before getFilePath() is called, since that method throws while
        // m_latestVersion is empty.
        m_latestVersion = reply.version;
        m_releaseNotes = reply.releaseNotes;
        m_appUpdateUrl = reply.url;
        m_offeredSha256 = reply.sha256;
        const QString installer = getFilePath();
        const bool installerOnDisk = QFile::exists(installer);
        const QString current = RootController::instance().appVersion();
        if (current.isEmpty())
            throw AppUnknownException(Tr::constantFailedToCheckForUpdate(), 404,
                                      QStringLiteral("RootController \"appVersion\" property is null"));
        if (!isNewerVersion(reply.version, current)) {
            // The removal runs on the next pass of the event loop and is dropped if the controller
            // is destroyed before that.
            m_updateState = VTXAppUpdateEnum::upToDate;
            // An installer of an older offer is no longer needed.
            QTimer::singleShot(0, this, [installer] { removeInstaller(installer); });
            co_return;
        }
        // Hashing reads the whole file, so it goes to a worker and the interface stays responsive.
        if (installerOnDisk) {
            // Only our own download of this very version counts; anything else is removed.
            QFuture<bool> checking = AppWorkers::run(installerMatches, installer, reply.version, reply.sha256);
            const bool matches = co_await checking;
            if (!self)
                co_return;
            if (matches) {
                // The download is skipped: the file on disk already carries the offered version.
                m_updateState = VTXAppUpdateEnum::install;
                showNotification(installationNotice(installer, m_releaseNotes));
                co_return;
            }
            removeInstaller(installer);
        }
        m_updateState = VTXAppUpdateEnum::available;
        showNotification(availableNotice(context, hasContext, reply.version));
    } catch (...) {
        // The state is settled here and the exception goes on to the caller; for the automatic
        // check that is the debug log.
        if (self)
            m_updateState = VTXAppUpdateEnum::error;
        throw;
    }
}

QCoro::Task<std::optional<QString>> AppUpdateController::downloadInstaller()
{
    // A second request during a running download gets nullopt, which both callers take as nothing
    // to do, without a message.
    if (m_updateState.value() == VTXAppUpdateEnum::downloading)
        co_return std::nullopt;
    // Set before the first wait, so that a second click already sees the download as running.
    m_updateState = VTXAppUpdateEnum::downloading;
    QPointer<AppUpdateController> self(this);
    std::exception_ptr failure;
    try {
        if (!m_appUpdateUrl)
            throw somethingWentWrong(QStringLiteral("appUpdateUrl variable is null"));
        // The download belongs to the offer as it stands now, whatever a later check brings.
        const QString url = *m_appUpdateUrl;
        const QString version = m_latestVersion.value_or(QString());
        const QString offeredSha256 = m_offeredSha256;
        const QString installer = getFilePath();
        // Checked before a request is made, so a refused address never reaches the downloader.
        if (!isTrustedInstallerAddress(url))
            throw somethingWentWrong(QStringLiteral("The installer's address is not https: ") + url);
        m_downloadProgress = 0.0;
        notify(NotificationType::info, Tr::buttonTooltipDownloading() + QStringLiteral("..."));
        // The downloader may report progress after the controller is gone, so the callback holds
        // the guard and not a plain pointer.
        auto onProgress = [self](double fraction) {
            if (self)
                self->m_downloadProgress = fraction;
        };
        const BgDownloadOutcome outcome = co_await m_downloader->download(onProgress, installer, url);
        if (!self)
            co_return std::nullopt;
        // The comparison comes before the manifest is written, so a file with the wrong hash never
        // gets a manifest from this download.
        if (!offeredSha256.isEmpty() && outcome.sha256 != offeredSha256) {
            QFile::remove(installer);
            throw somethingWentWrong(QStringLiteral("The installer's SHA-256 differs from the offer's"));
        }
        // installUpdate() accepts no installer without a manifest. If it cannot be written the
        // file is useless, and both are removed.
        if (!writeManifest(manifestPathFor(installer), {version, outcome.sha256, outcome.size})) {
            removeInstaller(installer);
            throw somethingWentWrong(QStringLiteral("The installer's manifest cannot be written"));
        }
        notify(NotificationType::success, Tr::messageBannerDownloadComplete());
        // The state changes only after file and manifest are in place, as the install step needs
        // both.
        m_updateState = VTXAppUpdateEnum::install;
        co_return installer;
    } catch (...) {
        // Kept so that the state and the notice are handled once, after the handler, for all
        // failures; the caller still receives the original exception.
        failure = std::current_exception();
    }
    if (self)
        m_updateState = VTXAppUpdateEnum::error;
    notify(NotificationType::error, Tr::constantFailedToDownloadTheNewUpdate());
    std::rethrow_exception(failure);
}

QCoro::Task<void> AppUpdateController::downloadUpdate()
{
    QPointer<AppUpdateController> self(this);
    const std::optional<QString> installer = co_await downloadInstaller();
    // Nothing is shown for nullopt, which stands for a download already running or a destroyed
    // controller.
    if (installer && self)
        showNotification(installationNotice(*installer, m_releaseNotes));
}

QCoro::Task<void> AppUpdateController::downloadAndInstallUpdate(QPointer<QWidget> context)
{
    QPointer<AppUpdateController> self(this);
    const std::optional<QString> installer = co_await downloadInstaller();
    if (!installer || !self)
        co_return;
    const InstallationDialogOpener &openDialog = appUpdateHooks().openInstallationDialog;
    // The page may have been closed during the download, or no opener may be set; the notice then
    // offers the same installation.
    if (!isShown(context) || !openDialog) {
        showNotification(installationNotice(*installer, m_releaseNotes));
        co_return;
    }
    const QString path = *installer;
    // The dialog may call back long after this coroutine has ended, so the handler owns a copy of
    // the path.
    openDialog(context, m_releaseNotes, [path] { startInstall(path); });
}

QCoro::Task<void> AppUpdateController::installUpdate(QString installerPath)
{
    if (LocalDataFolder::externalDirPath().isEmpty())
        throw AppUnknownException(QStringLiteral("Local storage directory path does not exists"), 404,
                                  QStringLiteral("externalDirPath var is null"));
    QPointer<AppUpdateController> self(this);
    // Checked once more right before the script: the bytes on disk must still be the offer's.
    const QString version = m_latestVersion.value_or(QString());
    QFuture<bool> checking = AppWorkers::run(installerMatches, installerPath, version, m_offeredSha256);
    // Without a stored offer there is no version to compare with, and the installer counts as not
    // matching.
    const bool matches = !version.isEmpty() && co_await checking;
    if (!self)
        co_return;
    if (!matches) {
        // The rejected file is removed and the state returns to available, so the user can
        // download the offer again.
        removeInstaller(installerPath);
        m_updateState = VTXAppUpdateEnum::available;
        throw somethingWentWrong(QStringLiteral("The installer does not match the offered version"));
    }

    const QString script = scriptPath();
    InstallScriptLauncher::ScriptInputs inputs;
    // The script is run by the Windows command processor, so its paths get native separators:
    // "C:/app/a.exe" becomes "C:\app\a.exe" there.
    inputs.programPath = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    inputs.installerPath = QDir::toNativeSeparators(installerPath);
    inputs.manifestPath = QDir::toNativeSeparators(manifestPathFor(installerPath));
    inputs.scriptPath = QDir::toNativeSeparators(script);
    // QSaveFile does not create folders, so the script's folder has to exist first.
    QDir().mkpath(QFileInfo(script).absolutePath());
    QSaveFile file(script);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(InstallScriptLauncher::buildScript(inputs));
        file.commit();
    }
    if (!QFile::exists(script))
        throw AppUnknownException(QStringLiteral("Failed to create .bat file at ") + script, -1,
                                  QStringLiteral("script.bat could not be created"));

    // launch() comes last because the started script works on files that must be complete by then.
    switch (InstallScriptLauncher::launch(inputs)) {
    case InstallScriptLauncher::Outcome::started:
        // The script gives this process about two seconds before it ends what is left of it by
        // force: close now, through the window's own path, so that the database's exit hook runs.
        if (QPointer<QWidget> window = WindowManager::instance().window())
            window->close();
        break;
    case InstallScriptLauncher::Outcome::recorded: {
        // Nothing was started in this case, so the window stays open and the user is told why.
        notify(NotificationType::info, Tr::constantInstallingRunsOnWindowsOnly());
        break;
    }
    case InstallScriptLauncher::Outcome::failed:
        // Reaches the user through installShowingFailure() when the installation came from a
        // button; the program keeps running.
        throw somethingWentWrong(QStringLiteral("The command processor could not be started"), -1);
    }
}
