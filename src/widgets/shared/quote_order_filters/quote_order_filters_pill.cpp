/*
 * Draws a toggle pill whose text, font and style sheet are set anew on each change of selection; a
 * click does not toggle it, the owner calls setSelected.
 */
#include "quote_order_filters_pill.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"

QuoteOrderFiltersPill::QuoteOrderFiltersPill(const QString &label, bool selected, QWidget *parent)
    : QPushButton(parent), m_label(label)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSelected(selected);
}

void QuoteOrderFiltersPill::setSelected(bool selected)
{
    m_selected = selected;
    const AppColors &colors = styles().colors();
    const QColor ink = selected ? colors.accentColor : colors.mutedTextColor;
    // The text is built from the stored label, not the shown text, so selecting twice does not add
    // a second check mark.
    setText(selected ? QStringLiteral("\u2713  ") + m_label : m_label);
    setFont(AppTextStyle{ink, selected ? 500 : 400, AppTypeScale::bodyLarge}.font());
    setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: %3px solid %4; border-radius: 16px;"
                       " padding: 6px 14px 7px 14px; }")
            .arg(AppColors::toCss(ink), selected ? AppColors::toCss(AppColors::withOpacity(colors.accentColor, 0.125))
                                                 : QStringLiteral("transparent"))
            .arg(selected ? 1.0 : 0.5)
            .arg(AppColors::toCss(ink)));
}
