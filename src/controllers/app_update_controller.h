#pragma once

#include "core/bindable_field.h"
#include "core/controller.h"
#include "core/controller_registry.h"
#include "data/models/general/vtx_app_update_enum.h"

#include <QCoroTask>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AppLocalizations;
class AppUpdateRemoteRepository;
class BgFileDownloaderRepository;
class QWidget;

// The app's own update: a check shortly after start-up, and on request, whether the back-end
// offers a newer version; on request the installer is downloaded into the data folder with a
// manifest that binds it to the offered version, and installed through the install script.
//
// The texts a call is given are the catalog of the language it was started in (none: English);
// the context is the widget it was started from (none, or gone: no dialog, only notifications).
class AppUpdateController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(AppUpdateController)
public:
    static constexpr std::chrono::milliseconds firstCheckDelay{5000};

    // Opens the installation dialog over `context`; "Install Now" runs `onInstall`.
    using InstallationDialogOpener =
        std::function<void(QWidget *context, const QStringList &releaseNotes, std::function<void()> onInstall)>;

    AppUpdateController();
    ~AppUpdateController() override;

    // Schedules the first check; its failure only leaves the state at error.
    void onInit() override;

    // --- State -------------------------------------------------------------------------------
    // The received share (0 to 1) of the running download.
    VTX_BINDABLE_READ(double, downloadProgress, DownloadProgress)
    VTX_BINDABLE_READ(VTXAppUpdateEnum, updateState, UpdateState)
    // The offer of the last check that returned a version and an address.
    [[nodiscard]] std::optional<QString> latestVersion() const { return m_latestVersion; }
    [[nodiscard]] QStringList releaseNotes() const { return m_releaseNotes; }
    [[nodiscard]] std::optional<QString> appUpdateUrl() const { return m_appUpdateUrl; }

    // --- Operations --------------------------------------------------------------------------
    // One check. A failure sets the state to error and passes on.
    QCoro::Task<void> checkForUpdates(QPointer<QWidget> context = {});
    // Downloads the installer, then shows the installation notification. Returns at once while
    // a download runs. A failure sets error, shows "Failed to download the new update" and
    // passes on.
    QCoro::Task<void> downloadUpdate();
    // The same, then opens the installation dialog over the context while it is still shown.
    QCoro::Task<void> downloadAndInstallUpdate(QPointer<QWidget> context = {});
    // Checks the installer against its manifest and the offer once more, writes the install
    // script and hands it to the platform's launcher. Where the script runs, the app then closes
    // through the window's normal close path; elsewhere an info notification says so. An
    // installer that no longer matches is deleted (state available) and never run.
    QCoro::Task<void> installUpdate(QString installerPath);
    // The installer's place in the data folder; fails while no folder or no offer is known.
    [[nodiscard]] QString getFilePath() const;

    // The manifest beside an installer, and the install script's place.
    [[nodiscard]] static QString manifestPathFor(const QString &installerPath);
    [[nodiscard]] static QString scriptPath();

    // Whether `offered` is a higher semantic version than `current` (pre-releases below their
    // release, build parts ignored). A text that is no version raises std::invalid_argument.
    [[nodiscard]] static bool isNewerVersion(const QString &offered, const QString &current);

    // What the update asks of the settings screens, set by the settings section's
    // registerSection(); without a dialog the installation notification stands in.
    struct Hooks {
        InstallationDialogOpener openInstallationDialog;
    };
    static void setHooks(Hooks hooks);

    // Replaces the downloader (tests).
    void setDownloader(std::unique_ptr<BgFileDownloaderRepository> downloader);

Q_SIGNALS:
    void downloadProgressChanged();
    void updateStateChanged();

private:
    // Shared by both download operations: the installer's path, or none when a download was
    // already running.
    QCoro::Task<std::optional<QString>> downloadInstaller();

    std::unique_ptr<AppUpdateRemoteRepository> m_repository;
    std::unique_ptr<BgFileDownloaderRepository> m_downloader;
    std::optional<QString> m_latestVersion;
    QStringList m_releaseNotes;
    std::optional<QString> m_appUpdateUrl;
    // The installer's SHA-256 when the offer named one.
    QString m_offeredSha256;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppUpdateController, double, m_downloadProgress, 0.0,
                                         &AppUpdateController::downloadProgressChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AppUpdateController, VTXAppUpdateEnum, m_updateState,
                                         VTXAppUpdateEnum::upToDate, &AppUpdateController::updateStateChanged)
};
