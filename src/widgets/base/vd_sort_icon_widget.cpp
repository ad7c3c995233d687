/*
 * Draws one glyph of the icon font, chosen from the current direction at each paint, so a change
 * of direction needs only a repaint.
 */
#include "vd_sort_icon_widget.h"

#include "constants/app_styles.h"
#include "constants/app_fonts.h"
#include "widgets/base/shared/vd_value.h"

#include <QPainter>

VDSortIconWidget::VDSortIconWidget(std::optional<Sort> direction, QWidget *parent)
    : QWidget(parent), m_direction(direction)
{
    // The size is fixed at 15 by 15, the same as the glyph's font size, so the mark takes equal
    // room in all three states.
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TransparentForMouseEvents); // the header's tap handler changes the direction
}

void VDSortIconWidget::setDirection(std::optional<Sort> direction)
{
    // An unchanged direction returns here without a repaint.
    if (!VDValue::replaced(m_direction, direction))
        return;
    update();
}

QString VDSortIconWidget::glyph() const
{
    const auto &icons = styles().icons();
    if (!m_direction)
        return icons.sort.glyph();
    return *m_direction == Sort::asc ? icons.arrowUp.glyph() : icons.arrowDown.glyph();
}

void VDSortIconWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(AppFonts::iconFont(15));
    painter.setPen(styles().colors().mutedTextColor);
    painter.drawText(rect(), Qt::AlignCenter, glyph());
}
