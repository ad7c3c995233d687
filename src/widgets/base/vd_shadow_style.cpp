/*
 * Builds a drop-shadow effect from the struct's three numbers; the form without an ink supplies
 * the text colour and hands over to the other.
 */
#include "vd_shadow_style.h"

#include "constants/app_styles.h"

#include <QGraphicsDropShadowEffect>
#include <QWidget>

void VDShadowStyle::apply(QWidget *widget) const
{
    apply(widget, styles().colors().textColor);
}

void VDShadowStyle::apply(QWidget *widget, const QColor &ink) const
{
    auto *shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setBlurRadius(blur);
    shadow->setOffset(0, drop);
    shadow->setColor(AppColors::withOpacity(ink, opacity));
    // The widget deletes the effect it had, so applying again replaces the shadow.
    widget->setGraphicsEffect(shadow);
}
