/*
 * Turns a checkable button into a fixed-size round tick box: the base class keeps the checked
 * state and toggles it on a click, and paintEvent only reads it.
 */
#include "partner_form_tick_box.h"

#include "constants/app_styles.h"
#include "presentations/auth/partner_form/partner_form_style.h"
#include "widgets/base/shared/vd_kit_painters.h"

#include <QPainter>

PartnerFormTickBox::PartnerFormTickBox(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(PartnerFormStyle::defaults().tickBox, PartnerFormStyle::defaults().tickBox);
}

void PartnerFormTickBox::paintEvent(QPaintEvent *)
{
    const auto &colors = styles().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel comes off each side so the 1 px ring stays inside the widget: at 24 px the
    // circle runs from 0.5 to 23.5.
    const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (isChecked()) {
        VDKitPainters::fillEllipse(painter, circle, colors.accentColor);
        QPen tick(colors.lightTextColor, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(tick);
        // These points are absolute and fit a 24 px box; they do not follow a changed tickBox.
        const QPointF points[] = {{6.5, 12.5}, {10.5, 16.5}, {17.5, 8.5}};
        painter.drawPolyline(points, 3);
    } else {
        painter.setPen(QPen(colors.textColor, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle);
    }
}
