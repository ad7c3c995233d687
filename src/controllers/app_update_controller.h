#pragma once

#include "core/controller.h"
#include "core/controller_registry.h"
#include "data/models/general/vtx_app_update_enum.h"

#include <QCoroTask>
#include <QProperty>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

class AppUpdateRemoteRepository;

// The app's own update: a check shortly after start-up, and on request, whether the back-end
// offers a newer version; an offer is shown as a notification.
class AppUpdateController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(AppUpdateController)
public:
    static constexpr std::chrono::milliseconds firstCheckDelay{5000};

    AppUpdateController();
    ~AppUpdateController() override;

    // Schedules the first check; its failure only leaves the state at error.
    void onInit() override;

    QProperty<double> downloadProgress{0.0};
    QProperty<VTXAppUpdateEnum> updateState{VTXAppUpdateEnum::upToDate};
    // The offer of the last check that returned a version and an address.
    std::optional<QString> latestVersion;
    QStringList releaseNotes;
    std::optional<QString> appUpdateUrl;

    // One check. A failure sets the state to error and passes on.
    QCoro::Task<void> checkForUpdates();
    // The installer's place in the data folder; fails while no folder or no offer is known.
    [[nodiscard]] QString getFilePath() const;

    // Whether `offered` is a higher semantic version than `current` (pre-releases below their
    // release, build parts ignored). A text that is no version raises std::invalid_argument.
    [[nodiscard]] static bool isNewerVersion(const QString &offered, const QString &current);

private:
    std::unique_ptr<AppUpdateRemoteRepository> m_repository;
};
