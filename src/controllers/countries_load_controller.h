#pragma once

#include "core/controller.h"
#include "core/controller_registry.h"
#include "data/models/remote/country_remote_model.h"

#include <QList>
#include <QString>

#include <QCoroTask>
#include <QStringList>

#include <exception>

// The one shared load of the countries list: requested once per run, again only after a failed
// load (a failure forgets the load, so the next reader asks again). Every screen that needs the
// countries reads them here; none calls the repository itself.
class CountriesLoadController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(CountriesLoadController)
public:
    enum class State { idle, loading, loaded, failed };
    Q_ENUM(State)

    // The list, waiting for the pending load and starting one when none is pending.
    // Throws the load's failure.
    QCoro::Task<QList<CountryRemoteModel>> countries();
    // The countries' dialling codes in the list's order; none when the list cannot be had.
    QCoro::Task<QStringList> phoneCodes();
    // Starts a load unless one is pending or the list is loaded.
    void ensureLoaded();
    // Starts a new load that replaces the pending one (the Retry of the screens).
    void reload();

    [[nodiscard]] State state() const { return m_state; }
    // The loaded list; empty unless loaded.
    [[nodiscard]] const QList<CountryRemoteModel> &list() const { return m_list; }
    // The message of the last failure, for the screens' failed views.
    [[nodiscard]] const QString &lastError() const { return m_lastError; }
    // The last load's failure; none unless the list failed to load.
    [[nodiscard]] std::exception_ptr failure() const { return m_failure; }

Q_SIGNALS:
    void stateChanged(CountriesLoadController::State state);
    // The current load ended, with the list or a failure.
    void settled();

private:
    QCoro::Task<void> runLoad(int generation);
    void setState(State state);

    State m_state = State::idle;
    QList<CountryRemoteModel> m_list;
    QString m_lastError;
    std::exception_ptr m_failure;
    int m_generation = 0;
};
