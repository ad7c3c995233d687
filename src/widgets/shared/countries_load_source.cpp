/*
 * Adapts CountriesLoadController to the VDCountriesSource interface. install() registers the
 * single instance, and each query or command is forwarded through controller(), which looks up the
 * current controller and hooks up its signals on first use.
 */
#include "countries_load_source.h"

#include "controllers/countries_load_controller.h"

CountriesLoadSource &CountriesLoadSource::instance()
{
    static CountriesLoadSource source;
    return source;
}

void CountriesLoadSource::install()
{
    VDCountriesSource::setShared(&instance());
}

CountriesLoadController &CountriesLoadSource::controller() const
{
    CountriesLoadController &current = CountriesLoadController::instance();
    // Connects once per controller. m_connected is a QPointer and turns null when its controller
    // is destroyed, so a successor is connected even if it reuses the same address.
    if (m_connected != &current) {
        m_connected = &current;
        auto *self = const_cast<CountriesLoadSource *>(this);
        connect(&current, &CountriesLoadController::settled, self, &VDCountriesSource::settled);
        // Of the state changes only the step to loading is passed on, as loadStarted(); the end of
        // a load arrives through settled().
        connect(&current, &CountriesLoadController::stateChanged, self, [self](CountriesLoadController::State state) {
            if (state == CountriesLoadController::State::loading)
                Q_EMIT self->loadStarted();
        });
    }
    return current;
}

VDCountriesSource::State CountriesLoadSource::state() const
{
    switch (controller().state()) {
    case CountriesLoadController::State::idle: return State::idle;
    case CountriesLoadController::State::loading: return State::loading;
    case CountriesLoadController::State::loaded: return State::loaded;
    case CountriesLoadController::State::failed: return State::failed;
    }
    // Reached only for a value outside the four enumerators.
    return State::idle;
}

QList<CountryRemoteModel> CountriesLoadSource::list() const
{
    return controller().list();
}

std::exception_ptr CountriesLoadSource::failure() const
{
    return controller().failure();
}

QCoro::Task<QList<CountryRemoteModel>> CountriesLoadSource::countries()
{
    return controller().countries();
}

void CountriesLoadSource::ensureLoaded()
{
    controller().ensureLoaded();
}

void CountriesLoadSource::reload()
{
    controller().reload();
}
