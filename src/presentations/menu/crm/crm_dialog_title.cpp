/*
 * Fills the row of a given head with a title label, a stretch and a close button, and hands the
 * label back to the caller.
 */
#include "crm_dialog_title.h"

#include "constants/app_styles.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/shared/close_glyph_button.h"
#include "widgets/shared/headed_column.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>

QLabel *crmDialogTitle(QDialog *dialog, const HeadedColumn &head, const QString &title, qreal titleSize, int closeSize,
                       const QString &closeName)
{
    auto *label = PlainLabel::make(title, head.bar);
    label->setFont(AppTextStyle{styles().colors().textColor, 500, titleSize}.font());
    head.barRow->addWidget(label);
    // Takes up the spare width, which keeps the title and the close button at opposite ends.
    head.barRow->addStretch(1);
    head.barRow->addWidget(CloseGlyphButton::make(
        head.bar, closeSize, [dialog] { dialog->reject(); }, &AppColors::textColor, closeName));
    return label;
}
