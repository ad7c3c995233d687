/*
 * Sample input for a check on literal sizes: it sets raw numbers beside sizes taken from
 * AppSpacing, sizes worked out from the widget, and numbers that are not sizes at all. It is there
 * to be read as text, not run.
 */
#include "constants/app_spacing.h"

constexpr int kPlantedCardWidth = 240;
constexpr qreal kPlantedRadius{6.5};
static constexpr int side = 36;
constexpr int kPlantedPageSize = 200;
constexpr int kPlantedGap = AppSpacing::gap;

void plant(QPushButton *button, QWidget *dialog, QPainter *painter, QList<int> *widths)
{
    button->setIconSize(22);
    dialog->resize(440, 540);
    button->setProperty("padding", QVariant::fromValue(QMargins(14, 0, 14, 0)));
    painter->fillRect(QRect(8, height() - 3, width() - 16, 3), Qt::red);
    button->setFont(AppFonts::iconFont(20));
    button->setIconSize(QSize(width() - 8, AppSpacing::gap));
    button->setIconSize(AppSpacing::gap);
    // The receiver is a list, so 12 is a number of elements, although the call looks like the
    // dialog's resize above.
    widths->resize(12);
    dialog->resize(width() * 2, height() / 3);
    button->setProperty("padding", QVariant::fromValue(QMargins()));
    painter->fillRect(QRect(8, height() - 1, width(), 1), Qt::red);
    painter->drawEllipse(QRectF(0.5, 0.5, side - 1, side - 1));
    button->setFont(AppFonts::iconFont(qRound(side * 0.55)));
    // The argument leads back to AppSpacing::gap; the digits on this line stand only in its
    // trailing comment.
    button->setIconSize(kPlantedGap); // 22 before
    button->setStyleSheet(QStringLiteral("QPushButton { border-radius: %1px; }").arg(QString::number(kPlantedGap)));
    button->setFixedButtonHeight(0);
    button->setFixedButtonHeight(36);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.55);
    // With PercentageSpacing 110 is a percentage, whereas the line above passes pixels.
    font.setLetterSpacing(QFont::PercentageSpacing, 110);
    button->setFixedButtonHeight(AppSpacing::barHeight);
    grid->setRowMinimumHeight(1, kPlantedGap);
    font.setPixelSize(count > 99 ? AppSpacing::gap : AppSpacing::groupGap);
    style.borderRadius = 14;
    options.imageSize = AppSpacing::gap;
    style.lines = 4;
    painter->drawRect(rect().adjusted(8, 0, -8, 0));
    painter->drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -AppSpacing::hairline));
}
