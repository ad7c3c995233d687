#include "widgets/base/entities/vd_drop_down_tile_entity.h"

VDDropDownTileEntity::VDDropDownTileEntity(const VDDropDownTileDataEntity &data)
    : m_kind(Kind::Data), m_data(std::make_shared<const VDDropDownTileDataEntity>(data))
{
}

VDDropDownTileDataEntity VDDropDownTileDataEntity::copyWith(std::optional<VDDropDownTap> newOnTap) const
{
    VDDropDownTileDataEntity copy = *this;
    if (newOnTap)
        copy.onTap = std::move(*newOnTap);
    return copy;
}
