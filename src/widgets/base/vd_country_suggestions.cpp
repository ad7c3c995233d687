/*
 * Builds one drop-down entry per country in a single pass, in list order, then passes the list
 * through the suggestion field's helper.
 */
#include "vd_country_suggestions.h"

#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"

QList<VDDropDownTileDataEntity> VDCountrySuggestions::entries(const QList<CountryRemoteModel> &countries,
                                                              const VDFlagSize &flag)
{
    QList<VDDropDownTileDataEntity> out;
    out.reserve(countries.size());
    for (int i = 0; i < countries.size(); ++i) {
        const CountryRemoteModel &c = countries.at(i);
        VDDropDownTileDataEntity entry;
        entry.title = c.countryName;
        // The index leads back to the country, so it holds just for the list passed in: reorder or
        // filter that list and 0 can mean another country.
        entry.value = i;
        // Copies the strings, since `c` points into the caller's list and the factory can run
        // after that list is gone.
        entry.iconWidget = [iso = c.iso2, name = c.countryName, flag](QWidget *parent) -> QWidget * {
            VDCountryFlagViewerParams params;
            params.size = flag;
            params.countryIso2 = iso;
            params.country = name;
            return new VDCountryFlagViewerWidget(params, parent);
        };
        out.append(entry);
    }
    return VDSuggestionTextField::clickable(std::move(out));
}
