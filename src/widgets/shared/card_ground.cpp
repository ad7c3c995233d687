/*
 * Gives widgets a plain ground, either through a style sheet with rounded corners or through the
 * palette.
 */
#include "widgets/shared/card_ground.h"

#include "constants/app_colors.h"
#include "constants/app_styles.h"

#include <QPalette>
#include <QWidget>

namespace CardGround {

void apply(QWidget *card, const QString &name, int radius)
{
    card->setObjectName(name);
    // Without this attribute a QWidget subclass would not paint its style sheet background. The id
    // selector keeps the rule off children with other names.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: %3px; }")
                            .arg(name, AppColors::toCss(styles().colors().backgroundColor), QString::number(radius)));
}

void fill(QWidget *widget, const QColor &color)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

} // namespace CardGround
