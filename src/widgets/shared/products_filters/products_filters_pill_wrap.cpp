/*
 * Shows each given text as a painted pill in a flow layout that fills rows from the leading side.
 * A pill measures itself from its font and reads the colours each time it paints.
 */
#include "products_filters_pill_wrap.h"

#include "constants/app_colors.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/shared/centered_flow_layout.h"

#include <QPainter>

namespace {

// One value on a faint fill with a thin border and round ends.
class ProductsFiltersValuePill final : public QWidget {
public:
    ProductsFiltersValuePill(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
    {
        setFont(VDKitPalette::font(AppTypeScale::bodyLarge));
        setAccessibleName(text);
        setObjectName(QStringLiteral("summaryPill"));
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        // The gap is added on both sides of the text, which keeps it clear of the round ends.
        return {fm.horizontalAdvance(m_text) + 2 * AppSpacing::groupGap, fm.height() + 2 * AppSpacing::iconGap};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the border inside the widget: at a width of 100 the outline
        // runs from 0.5 to 99.5 instead of being cut at the edges.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setBrush(AppColors::withOpacity(styles().colors().mutedTextColor, 0.05));
        p.setPen(QPen(styles().colors().textColor, 0.25));
        // A radius of half the height turns each end into a half circle.
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        p.setPen(styles().colors().textColor);
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

} // namespace

ProductsFiltersPillWrap::ProductsFiltersPillWrap(const QStringList &values, QWidget *parent)
    : QWidget(parent), m_values(values)
{
    auto *flow = new CenteredFlowLayout(AppSpacing::controlPadding, AppSpacing::controlPadding, this);
    flow->setRowAlignment(Qt::AlignLeading);
    flow->setContentsMargins(0, 0, 0, 0);
    // Every entry gets a pill, duplicates included; an empty list leaves the wrap without
    // children.
    for (const QString &value : values)
        flow->addWidget(new ProductsFiltersValuePill(value, this));
}
