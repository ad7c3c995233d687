/*
 * Sets sizes, margins, spacing and style sheets on one widget and one layout, partly from literal
 * numbers and partly from AppSpacing. Later calls replace earlier ones: the spacing of 6 gives way
 * to AppSpacing::gap, and of the three style sheets the last stands.
 */
#include "constants/app_spacing.h"

void plant(QWidget *widget, QBoxLayout *layout)
{
    widget->setFixedSize(12, 12);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(6);
    widget->resize(QSize(320, 0));
    widget->setStyleSheet(QStringLiteral("QLabel { border: 1px solid red; padding: 3px; }"));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppSpacing::gap);
    layout->addSpacing(AppSpacing::sectionGap);
    widget->setStyleSheet(QStringLiteral("QLabel { border: 1px solid red; margin: 0px; }"));
    widget->setStyleSheet(
        QStringLiteral("QLabel { color: %1; border-radius: %2px; }").arg(QStringLiteral("red")).arg(AppSpacing::gap));
    widget->setFixedHeight(widget->isVisible() ? 18 : 0);
    widget->setMinimumHeight(std::min(widget->height(), 120));
    widget->setMinimumHeight(2 * AppSpacing::gap);
}
