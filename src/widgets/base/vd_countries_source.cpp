/*
 * Keeps the one source that the country widgets share, and falls back to a built-in empty source
 * when none is set.
 */
#include "vd_countries_source.h"

#include <QPointer>

namespace {

// The source before the app hands one in: nothing to load, nothing loaded.
class EmptyCountriesSource final : public VDCountriesSource {
public:
    [[nodiscard]] State state() const override { return State::idle; }
    [[nodiscard]] QList<CountryRemoteModel> list() const override { return {}; }
    QCoro::Task<QList<CountryRemoteModel>> countries() override { co_return QList<CountryRemoteModel>(); }
    void ensureLoaded() override {}
    void reload() override {}
};

QPointer<VDCountriesSource> &handedIn()
{
    // The pointer does not own the source and turns null when the source is destroyed, so shared()
    // then returns the empty one instead of a dangling reference.
    static QPointer<VDCountriesSource> source;
    return source;
}

} // namespace

VDCountriesSource &VDCountriesSource::shared()
{
    static EmptyCountriesSource empty;
    VDCountriesSource *source = handedIn().data();
    return source ? *source : empty;
}

void VDCountriesSource::setShared(VDCountriesSource *source)
{
    handedIn() = source;
}
