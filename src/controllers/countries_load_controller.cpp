/*
 * Loads the countries list and shares one pending load among its readers. countries() returns a
 * loaded list at once; otherwise it makes sure a load is running, waits for settled, then returns
 * the list or rethrows the stored failure. Each reload takes a new generation number, and runLoad
 * stores its result only while that number is still current.
 */
#include "countries_load_controller.h"

#include "core/app_exception.h"
#include "core/detached_task.h"
#include "data/repositories/remote/countries_states_cities_remote_repository.h"
#include "l10n/fixed_texts.h"

#include <QCoroSignal>
#include <QDebug>
#include <QPointer>

QCoro::Task<QStringList> CountriesLoadController::phoneCodes()
{
    QStringList codes;
    try {
        const QList<CountryRemoteModel> countries = co_await this->countries();
        for (const CountryRemoteModel &country : countries)
            codes.append(country.phonecode);
    } catch (...) {
        // The caller goes on without codes.
    }
    co_return codes;
}

QCoro::Task<QList<CountryRemoteModel>> CountriesLoadController::countries()
{
    // A copy: co_return of a named lvalue moves from it.
    if (m_state == State::loaded)
        co_return QList<CountryRemoteModel>(m_list);
    ensureLoaded();
    QPointer<CountriesLoadController> self(this);
    co_await qCoro(this, &CountriesLoadController::settled);
    if (!self)
        throw AppUnknownException(FixedTexts::somethingWentWrong(), 404, QStringLiteral("countries load dropped"));
    if (m_state == State::loaded)
        co_return QList<CountryRemoteModel>(m_list);
    std::rethrow_exception(m_failure);
}

void CountriesLoadController::ensureLoaded()
{
    // Idle and failed fall through, so the first reader after a failure starts a new load.
    if (m_state == State::loading || m_state == State::loaded)
        return;
    reload();
}

void CountriesLoadController::reload()
{
    const int generation = ++m_generation;
    setState(State::loading);
    launchDetached(runLoad(generation), QStringLiteral("countries"), QStringLiteral("load"));
}

QCoro::Task<void> CountriesLoadController::runLoad(int generation)
{
    QPointer<CountriesLoadController> self(this);
    QList<CountryRemoteModel> list;
    std::exception_ptr failure;
    QString message;
    try {
        CountriesStatesCitiesRemoteRepository repository;
        list = co_await repository.getCountriesStatesCities();
    } catch (const AppException &error) {
        // Keeps the original exception, so countries() can rethrow it with its own type.
        failure = std::current_exception();
        message = error.message();
    } catch (const std::exception &error) {
        failure = std::current_exception();
        message = QString::fromUtf8(error.what());
    } catch (...) {
        failure = std::current_exception();
        message = FixedTexts::somethingWentWrong();
    }
    // With load 1 pending, a reload makes m_generation 2; load 1 then ends here without emitting
    // settled, and its waiters are woken by load 2.
    if (!self || generation != m_generation)
        co_return; // a newer load replaced this one
    if (failure) {
        qWarning().noquote() << "countries load failed:" << message;
        // Failure, message and list are in place before setState, because directly connected slots
        // run inside its signal and may read them.
        m_failure = failure;
        m_lastError = message;
        m_list.clear();
        setState(State::failed);
    } else {
        m_failure = nullptr;
        m_lastError.clear();
        m_list = std::move(list);
        setState(State::loaded);
    }
    Q_EMIT settled();
}

void CountriesLoadController::setState(State state)
{
    // A reload during a pending load stays in loading, so stateChanged is not emitted again.
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}
