/*
 * Builds the font from weight and size, the size rounded to whole pixels and kept at 1 or more.
 */
#include "constants/app_text_style.h"

#include "constants/app_fonts.h"

#include <QFont>

QFont AppTextStyle::font() const
{
    QFont f = AppFonts::uiFont(-1, weight);
    f.setPixelSize(qMax(1, qRound(size)));
    return f;
}
