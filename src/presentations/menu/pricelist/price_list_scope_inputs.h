#pragma once

#include "price_list_scopes.h"

#include "widgets/base/entities/vd_drop_down_tile_entity.h"

#include <functional>

// The scopes' inputs as the controllers hold them now, for the shown tab. A read inside a
// binding depends on every controller value the scopes use.
[[nodiscard]] PriceListScopes::Inputs priceListScopeInputs(int tabIndex);

class CoalescedChangeWatch;

// Watches every controller value the scopes read.
void watchPriceListScopeInputs(CoalescedChangeWatch &watch);

// The scope menu's entries: one tile per scope, which hands its position and entry to
// `onChoose` when chosen; separators stay separators.
[[nodiscard]] VDDropDownEntries
priceListScopeMenu(const QList<PriceListScopes::Entry> &scopes,
                   const std::function<void(int index, const PriceListScopes::Entry &entry)> &onChoose);
// The scopes' titles in order ("" for a separator).
[[nodiscard]] QStringList priceListScopeTitles(const QList<PriceListScopes::Entry> &scopes);
