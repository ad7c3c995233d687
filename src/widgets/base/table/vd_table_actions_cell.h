#pragma once

#include "constants/app_text_style.h"

#include <QRectF>
#include <QString>

class QPainter;
struct VDTablePaintState;

// Where the actions cell of a product table draws: the selection circle of edit mode, the
// circle of the more button with its icon, and the box and style of the row number.
struct VDTableActionsLook {
    QRectF ring;
    QRectF button;
    int iconSize = 0;
    QRectF number;
    AppTextStyle numberStyle;
};

// Paints the actions cell of a table row: in edit mode the selection circle, ticked when the
// row's product (`modelId`, none for a label row) is chosen; else the more button when
// `showsButton`, in a deeper wash while the row's menu is open; else the row's `number`.
void paintVDTableActions(QPainter &painter, const VDTablePaintState &state, int row, const QString *modelId,
                         bool showsButton, const QString &number, const VDTableActionsLook &look);
