/*
 * Derives the hint style from the palette's text colour at weight 400; the caller chooses the
 * size.
 */
#include "constants/app_text_styles.h"

AppTextStyle AppTextStyles::shortcutTextStyle(qreal size) const
{
    return AppTextStyle{AppColors::withOpacity(_colors.textColor, 0.8), 400, size};
}
