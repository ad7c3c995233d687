/*
 * Builds a border with the same line on all sides and inside, turns a text style into a font, and
 * tells whether two sets of table defaults differ.
 */
#include "widgets/base/table/vd_table_types.h"

#include "widgets/base/shared/vd_kit_palette.h"

#include <QFont>

VDTableBorder VDTableBorder::all(const VDTableBorderSide &side, qreal radius)
{
    VDTableBorder b;
    b.top = b.right = b.bottom = b.left = b.horizontalInside = b.verticalInside = side;
    b.radius = radius;
    return b;
}

QFont VDTableTextStyle::font() const
{
    // The colour is not part of a font, so users of the style apply it separately.
    return VDKitPalette::font(size, weight, letterSpacing);
}

bool VDTableInherited::updateShouldNotify(const VDTableInherited &old) const
{
    // An unset value differs from a set one, even a zero: going from no cell padding to margins of
    // 0 counts as a change.
    return border != old.border || columnWidths != old.columnWidths || headerTextStyle != old.headerTextStyle
           || valueTextStyle != old.valueTextStyle || centerCells != old.centerCells
           || defaultColumnWidth != old.defaultColumnWidth || cellPadding != old.cellPadding || color != old.color;
}
