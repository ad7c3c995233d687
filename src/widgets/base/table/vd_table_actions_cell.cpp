/*
 * Paints one of three things in a row's actions cell: edit mode takes precedence over the more
 * button, and the button over the row number. The mode, the selection and the open menu come from
 * the shared paint state, the places from the look, and the painter's own state is restored at the
 * end.
 */
#include "vd_table_actions_cell.h"

#include "vd_table_paint_state.h"

#include "constants/app_styles.h"
#include "widgets/base/shared/vd_kit_painters.h"

#include <QPainter>

void paintVDTableActions(QPainter &painter, const VDTablePaintState &state, int row, const QString *modelId,
                         bool showsButton, const QString &number, const VDTableActionsLook &look)
{
    const AppColors &colors = styles().colors();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (state.editMode) {
        // A null id is tested before it is read, and gives an unticked circle.
        VDKitPainters::paintSelectionCircle(painter, look.ring, modelId && state.selected.contains(*modelId));
    } else if (showsButton) {
        const bool open = state.menuRow && *state.menuRow == row;
        VDKitPainters::fillEllipse(painter, look.button,
                                   AppColors::withOpacity(colors.mutedTextColor, open ? 0.15 : 0.10));
        VDKitPainters::paintIcon(painter, styles().icons().moreMenu, look.button, look.iconSize, colors.textColor, 90);
    } else {
        painter.setFont(look.numberStyle.font());
        painter.setPen(look.numberStyle.color);
        painter.drawText(look.number, Qt::AlignCenter, number);
    }
    painter.restore();
}
