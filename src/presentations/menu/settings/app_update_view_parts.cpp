/*
 * Turns text and a few measures into labels and buttons that carry the app's fonts and colours.
 * The styles are read once, when a widget is made, so a later change of colours does not reach it
 * from here.
 */
#include "app_update_view_parts.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_text_style.h"
#include "constants/app_type_scale.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QLabel>

namespace AppUpdateViewParts {

// Reads the parent's layout direction on creation, so that direction has to be set before the
// label is made. AlignAbsolute is needed with AlignRight because Qt otherwise mirrors it to the
// left in a right-to-left layout.
QLabel *label(const QString &text, int size, int weight, QWidget *parent, QColor color)
{
    auto *shown = PlainLabel::make(text, parent);
    // The cast is needed because braces reject the narrowing from int to qreal.
    const AppTextStyle style{color.isValid() ? color : styles().colors().textColor, weight, static_cast<qreal>(size)};
    shown->setFont(style.font());
    VDKitPalette::setTextColor(shown, style.color);
    shown->setWordWrap(true);
    // Keeps markup in the text, such as "<b>", from being interpreted: it appears letter by
    // letter.
    shown->setTextFormat(Qt::PlainText);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Selectable text takes its direction from its letters: a Latin line under a right-to-left
    // interface keeps to the right edge with the rest.
    if (parent && parent->layoutDirection() == Qt::RightToLeft)
        shown->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    return shown;
}

VDPrimaryTextButton *filledButton(const QString &text, qreal density, QWidget *parent)
{
    auto *button = new VDPrimaryTextButton(text, parent);
    button->setFontSize(AppTypeScale::control);
    button->setFontWeight(400);
    button->setVisualDensity(VDVisualDensity{density, 0});
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

VDSecondaryTextButton *outlinedButton(const QString &text, qreal density, const QColor &border, qreal borderWidth,
                                      QWidget *parent)
{
    auto *button = new VDSecondaryTextButton(text, parent);
    // Starts from a copy of the defaults, so every setting not changed below stays standard.
    VDSecondaryTextButtonStyle style = VDSecondaryTextButtonStyle::defaults();
    style.foreground = styles().colors().mutedTextColor;
    style.background = QColor(Qt::transparent);
    style.borderColor = border;
    style.borderWidth = borderWidth;
    button->setStyle(style);
    button->setFontSize(AppTypeScale::control);
    button->setFontWeight(400);
    button->setVisualDensity(VDVisualDensity{density, 0});
    button->setCorners(VDButtonCorners::All, 100);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace AppUpdateViewParts
