#pragma once

#include "core/bindable_field.h"
#include "core/controller_registry.h"
#include "data/models/remote/catalog/softwares_remote_model.h"

#include <QList>
#include <QProperty>

#include <QCoroTask>

#include <exception>
#include <optional>

// The software list of the downloads page: loaded once per app run, when first asked for, and
// kept in memory (not stored, not tied to the user, kept at sign-out).
class SoftwaresController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(SoftwaresController)
public:
    SoftwaresController();
    ~SoftwaresController() override;

    void onInit() override;

    // Fills `softwares` from the back-end. A failure goes to the global error handler and is
    // raised again; `isLoading` then ends, `loadFailed` is set and `softwares` keeps its contents.
    QCoro::Task<void> getSoftwaresFromAPI();

    // Waits for the latest load (the one started at creation, or a retry); raises its failure.
    QCoro::Task<void> softwaresFuture();
    // After a failed load, loads the list once more (the page's Retry); nothing otherwise.
    void retry();

    VTX_BINDABLE_READ(bool, isLoading, IsLoading)
    void setLoading(bool value) { m_isLoading = value; }
    VTX_BINDABLE_FIELD(bool, loadFailed, LoadFailed)
    // What the last failed load failed with (set before `loadFailed`); none after a success.
    [[nodiscard]] std::exception_ptr loadError() const { return m_loadError; }
    VTX_BINDABLE_FIELD(QList<SoftwaresRemoteModel>, softwares, Softwares)

Q_SIGNALS:
    void loadEnded();

private:
    QCoro::Task<void> runLoad();

    std::optional<QCoro::Task<void>> m_load;
    bool m_loadEnded = false;
    std::exception_ptr m_loadFailure;
    std::exception_ptr m_loadError;

    QProperty<bool> m_isLoading{false};
    QProperty<bool> m_loadFailed{false};
    QProperty<QList<SoftwaresRemoteModel>> m_softwares;
};
