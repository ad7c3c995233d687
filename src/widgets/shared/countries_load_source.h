#pragma once

#include "widgets/base/vd_countries_source.h"

#include <QPointer>

class CountriesLoadController;

// The kit's countries source over the one shared countries load (CountriesLoadController),
// whichever instance the registry holds at the moment.
class CountriesLoadSource final : public VDCountriesSource {
    Q_OBJECT
public:
    // The process-wide source, handed to the kit by install().
    [[nodiscard]] static CountriesLoadSource &instance();
    static void install();

    [[nodiscard]] State state() const override;
    [[nodiscard]] QList<CountryRemoteModel> list() const override;
    [[nodiscard]] std::exception_ptr failure() const override;
    QCoro::Task<QList<CountryRemoteModel>> countries() override;
    void ensureLoaded() override;
    void reload() override;

private:
    // The registry's controller, its end of a load passed on as settled().
    CountriesLoadController &controller() const;

    mutable QPointer<CountriesLoadController> m_connected;
};
