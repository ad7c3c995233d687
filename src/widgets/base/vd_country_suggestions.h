#pragma once

#include "data/models/remote/country_remote_model.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"
#include "widgets/base/vd_flag_size.h"

#include <QList>

// The countries as the entries of a suggestion field: each titled with its name and led by its
// flag, its value its position in the list; a click on a row chooses it.
namespace VDCountrySuggestions {

[[nodiscard]] QList<VDDropDownTileDataEntity> entries(const QList<CountryRemoteModel> &countries,
                                                      const VDFlagSize &flag = {});

} // namespace VDCountrySuggestions
