/*
 * Paints one antialiased ellipse over the whole widget, whose size is fixed at construction; a box
 * that is not square gives an oval.
 */
#include "vd_disc.h"

#include "widgets/base/shared/vd_kit_painters.h"

#include <QPainter>

VDDisc::VDDisc(QSize size, std::optional<QColor> colour, QWidget *parent)
    : QWidget(parent), m_size(size), m_colour(std::move(colour))
{
    setFixedSize(size);
}

void VDDisc::paintEvent(QPaintEvent *)
{
    if (!m_colour)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    VDKitPainters::fillEllipse(painter, QRectF(rect()), *m_colour);
}
