/*
 * Fills in menu rows: a row's data is copied once into shared, read-only storage, so copies of the
 * entry point at the same data.
 */
#include "widgets/base/entities/vd_drop_down_tile_entity.h"

#include "constants/app_styles.h"

VDDropDownTileEntity::VDDropDownTileEntity(const VDDropDownTileDataEntity &data)
    : m_kind(Kind::Data), m_data(std::make_shared<const VDDropDownTileDataEntity>(data))
{
}

// No argument keeps onTap; an argument holding an empty function clears it, which disables the
// row.
VDDropDownTileDataEntity VDDropDownTileDataEntity::copyWith(std::optional<VDDropDownTap> newOnTap) const
{
    VDDropDownTileDataEntity copy = *this;
    if (newOnTap)
        copy.onTap = std::move(*newOnTap);
    return copy;
}

void VDDropDownTileDataEntity::useErrorColor(std::optional<qreal> hoverOpacity, std::optional<qreal> splashOpacity)
{
    const QColor error = styles().colors().errorColor;
    foregroundColor = error;
    iconColor = error;
    if (hoverOpacity)
        hoverColor = AppColors::withOpacity(error, *hoverOpacity);
    if (splashOpacity)
        splashColor = AppColors::withOpacity(error, *splashOpacity);
}
