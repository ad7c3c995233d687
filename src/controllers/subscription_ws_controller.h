#pragma once

#include "core/bindable_field.h"
#include "core/controller.h"
#include "core/controller_registry.h"

#include <QCoroTask>
#include <QProperty>

#include <functional>
#include <memory>

class QTimer;
struct SubscriptionStamps;

// Asks the back-end every 60 seconds for the change stamps of the catalog, removes stored guides
// that became stale with their files, marks the products whose guides must be fetched again,
// and starts a catalog run for changed data when anything changed that such a run can apply.
class SubscriptionWsController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(SubscriptionWsController)
public:
    // How the poll meets the synchronisation run; set by the products section's registerSection().
    struct Hooks {
        std::function<bool()> isSyncing;
        std::function<bool()> isFirstSyncDone;
        // Starts a run for changed data, makes it the app's running one, and completes with it.
        std::function<QCoro::Task<void>()> startNewDataSync;
    };

    SubscriptionWsController();
    ~SubscriptionWsController() override;

    // Starts the 60-second timer.
    void onInit() override;
    void setHooks(Hooks hooks);

    // One poll; true when it started a run. Failures end the poll quietly.
    QCoro::Task<bool> updateData();

    VTX_BINDABLE_READ(bool, isUpdating, IsUpdating)
    void setUpdating(bool value) { m_isUpdating = value; }

    static constexpr int pollIntervalMs = 60000;

private:
    void tick();

    Hooks m_hooks;
    QTimer *m_timer = nullptr;
    std::unique_ptr<SubscriptionStamps> m_lastStamps;

    QProperty<bool> m_isUpdating{false};
};
