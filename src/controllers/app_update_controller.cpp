#include "app_update_controller.h"

#include "core/app_exception.h"
#include "core/local_data_folder.h"
#include "core/detached_task.h"
#include "controllers/root_controller.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/app_update/app_update_response_model.h"
#include "data/repositories/remote/app_update/app_update_remote_repository.h"
#include "functions/show_notification.h"
#include "l10n/app_localizations.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include <stdexcept>

namespace {

QString localized(QString (AppLocalizationsTexts::*text)() const, const char *english)
{
    const AppLocalizations *l10n = AppLocalizations::current();
    return l10n ? (l10n->*text)() : QString::fromUtf8(english);
}

struct SemanticVersion {
    qulonglong major = 0;
    qulonglong minor = 0;
    qulonglong patch = 0;
    QStringList preRelease;
};

SemanticVersion parseVersion(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d+)(?:\.(\d+))?(?:\.(\d+))?(?:\.\d+)*(?:-([0-9A-Za-z.-]+))?(?:\+([0-9A-Za-z.-]+))?$)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        throw std::invalid_argument("Not a semantic version: " + text.toStdString());
    SemanticVersion version;
    version.major = match.captured(1).toULongLong();
    version.minor = match.captured(2).toULongLong();
    version.patch = match.captured(3).toULongLong();
    if (match.hasCaptured(4))
        version.preRelease = match.captured(4).split(QLatin1Char('.'));
    return version;
}

// Orders two pre-release identifiers: numbers as numbers and below any other text.
int compareIdentifiers(const QString &a, const QString &b)
{
    bool aNumeric = false;
    bool bNumeric = false;
    const qulonglong aValue = a.toULongLong(&aNumeric);
    const qulonglong bValue = b.toULongLong(&bNumeric);
    if (aNumeric && bNumeric)
        return aValue < bValue ? -1 : (aValue > bValue ? 1 : 0);
    if (aNumeric != bNumeric)
        return aNumeric ? -1 : 1;
    return QString::compare(a, b, Qt::CaseSensitive);
}

int compareVersions(const SemanticVersion &a, const SemanticVersion &b)
{
    for (const auto &[x, y] : {std::pair{a.major, b.major}, std::pair{a.minor, b.minor}, std::pair{a.patch, b.patch}}) {
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.preRelease.isEmpty() || b.preRelease.isEmpty())
        return a.preRelease.isEmpty() == b.preRelease.isEmpty() ? 0 : (a.preRelease.isEmpty() ? 1 : -1);
    for (qsizetype i = 0; i < std::min(a.preRelease.size(), b.preRelease.size()); ++i) {
        if (const int order = compareIdentifiers(a.preRelease.at(i), b.preRelease.at(i)); order != 0)
            return order;
    }
    return a.preRelease.size() == b.preRelease.size() ? 0 : (a.preRelease.size() < b.preRelease.size() ? -1 : 1);
}

NotificationModel availableNotice(const QString &version)
{
    NotificationButtonModel later;
    later.label = localized(&AppLocalizationsTexts::constantLater, "Later");
    later.primary = false;
    later.onPressed = [](const NotificationModel &) {};
    NotificationOptions options;
    options.body = localized(&AppLocalizationsTexts::constantNewVersionIsAvailableToDownload,
                             "New version is available to download")
        + QStringLiteral(".\nVersion: ") + version;
    options.buttons = QList<NotificationButtonModel>{later};
    return NotificationModel(NotificationType::info, options);
}

// The check after start-up: nobody waits for it, and a failure only leaves the state at error.
QCoro::Task<void> automaticCheck(AppUpdateController *controller)
{
    try {
        co_await controller->checkForUpdates();
    } catch (const std::exception &error) {
        qDebug().noquote() << "Update check failed:" << error.what();
    } catch (...) {
        qDebug().noquote() << "Update check failed";
    }
}

} // namespace

AppUpdateController::AppUpdateController() : m_repository(std::make_unique<AppUpdateRemoteRepository>()) {}
AppUpdateController::~AppUpdateController() = default;

void AppUpdateController::onInit()
{
    QTimer::singleShot(firstCheckDelay, this, [this] {
        launchDetached(automaticCheck(this), QStringLiteral("AppUpdateController"), QStringLiteral("automatic check"));
    });
}

bool AppUpdateController::isNewerVersion(const QString &offered, const QString &current)
{
    return compareVersions(parseVersion(offered), parseVersion(current)) > 0;
}

QString AppUpdateController::getFilePath() const
{
    const QString folder = LocalDataFolder::externalDirPath();
    if (folder.isEmpty())
        throw AppUnknownException(QStringLiteral("Local storage directory path does not exists"), 404,
                                  QStringLiteral("externalDirPath var is null"));
    if (!latestVersion)
        throw AppUnknownException(localized(&AppLocalizationsTexts::messageBannerSomethingWentWrong, "Something went wrong"),
                                  404, QStringLiteral("New version not available"));
    return QDir(folder).filePath(QStringLiteral("app_updates/update.exe"));
}

QCoro::Task<void> AppUpdateController::checkForUpdates()
{
    try {
        updateState = VTXAppUpdateEnum::checking;
        if (LocalDataFolder::externalDirPath().isEmpty())
            throw AppUnknownException(localized(&AppLocalizationsTexts::messageBannerSomethingWentWrong, "Something went wrong"),
                                      404, QStringLiteral("externalDirPath var is null"));
        const QString auth = AppUpdateRemoteRepository::authKeyFor(QDate::currentDate());
        const AppUpdateResponseModel reply = co_await m_repository->checkForUpdates(auth);
        if (reply.version.isEmpty() || reply.url.isEmpty()) {
            // Nothing offered: settle rather than stay in the checking state.
            updateState = VTXAppUpdateEnum::upToDate;
            co_return;
        }
        latestVersion = reply.version;
        releaseNotes = reply.releaseNotes;
        appUpdateUrl = reply.url;
        const QString installer = getFilePath();
        const bool installerOnDisk = QFile::exists(installer);
        const QString current = RootController::instance().appVersion.value();
        if (current.isEmpty())
            throw AppUnknownException(localized(&AppLocalizationsTexts::constantFailedToCheckForUpdate, "Failed to check for update"),
                                      404, QStringLiteral("RootController \"appVersion\" property is null"));
        if (!isNewerVersion(reply.version, current)) {
            updateState = VTXAppUpdateEnum::upToDate;
            // An installer of an older offer is no longer needed.
            QTimer::singleShot(0, this, [installer] { QFile::remove(installer); });
            co_return;
        }
        if (installerOnDisk) {
            updateState = VTXAppUpdateEnum::install;
            co_return;
        }
        updateState = VTXAppUpdateEnum::available;
        showNotification(availableNotice(reply.version));
    } catch (...) {
        updateState = VTXAppUpdateEnum::error;
        throw;
    }
}
