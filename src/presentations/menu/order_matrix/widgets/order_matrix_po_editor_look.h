#pragma once

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_style.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QString>

// The text looks of the PO editor's tables: captions and values.
namespace OrderMatrixPOEditorLook {
[[nodiscard]] inline QFont headerFont()
{
    return VDKitPalette::font(AppTypeScale::tableHeader, 400, 0.5);
}
[[nodiscard]] inline QColor headerColor()
{
    return AppColors::withOpacity(styles().colors().textColor, 0.75);
}
[[nodiscard]] inline QFont valueFont()
{
    return VDKitPalette::font(AppTypeScale::body, 400, 0.65);
}
[[nodiscard]] inline QColor valueColor()
{
    return styles().colors().textColor;
}
[[nodiscard]] inline QString colorCss(const QColor &color)
{
    return AppColors::toCss(color);
}
// A borderless entry of a table cell: centred, an accent frame while focused.
[[nodiscard]] inline QString cellFieldCss()
{
    return QStringLiteral("QLineEdit { border: none; background: transparent; color: %1; }"
                          "QLineEdit:hover { background: %2; }"
                          "QLineEdit:focus { border: %4px solid %3; }")
        .arg(colorCss(valueColor()), colorCss(AppColors::withOpacity(styles().colors().mutedTextColor, 0.1)),
             colorCss(styles().colors().accentColor),
             QString::number(OrderMatrixEditorStyle::defaults().focusedCellBorder));
}
// The kit field of a table cell (the product code) in the cells' look: no outline at rest, a
// square accent frame while focused, centred text, no fill of its own.
[[nodiscard]] inline VDTextFieldStyle cellTextFieldStyle()
{
    VDTextFieldStyle style = textfields::VDTextField::defaultStyle();
    const VDFieldBorder none{QColor(Qt::transparent), 0};
    style.borderRadius = 0;
    style.enabledBorder = none;
    style.disabledBorder = none;
    style.errorBorder = none;
    style.focusedBorder = {styles().colors().accentColor, qreal(OrderMatrixEditorStyle::defaults().focusedCellBorder)};
    style.filled = false;
    style.textColor = valueColor();
    style.textAlign = Qt::AlignCenter;
    return style;
}
// Gives a table cell's entry the cells' look: no frame, centred, the value font, cellFieldCss.
inline void styleCellEntry(QLineEdit *input)
{
    input->setFrame(false);
    input->setAlignment(Qt::AlignCenter);
    input->setFont(valueFont());
    input->setStyleSheet(cellFieldCss());
}
// Fills a cell with its entry alone, edge to edge, in the cells' look.
inline void fillCell(QWidget *cell, QLineEdit *input)
{
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(input);
    styleCellEntry(input);
}
} // namespace OrderMatrixPOEditorLook
