/*
 * Shows a warning icon for an expiry date, choosing between hidden, notice and alarm by the days
 * left. The constructor reads the time once, lets lookOf turn the date into a PartnerExpiryLook,
 * and builds the glyph, the glow and the tooltip from that stored look. The look is set only
 * there, so a widget that stays on screen does not move to the next state by itself; it has to be
 * created again.
 */
#include "widgets/shared/partner_expired_icon_widget.h"
#include "widgets/base/shared/vd_kit_painters.h"
#include "widgets/base/shared/vd_layout_items.h"

#include "widgets/base/plain_label.h"
#include "constants/app_colors.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "data/models/remote/customer/customer_remote_model.h"
#include "functions/status_colors.h"
#include "l10n/app_date_format.h"
#include "l10n/text_accessors.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/widget_glow.h"
#include "widgets/shared/hover_tooltip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {
constexpr int kExpiryBoxSide = 18;
constexpr qreal kExpiryDefaultIconSize = 18;
// Both limits are inclusive lower bounds: 31 days or more hides the icon, 11 to 30 gives the
// notice, and 10 or fewer, past dates included, gives the alarm.
constexpr int kExpiryNoticeFromDays = 11;
constexpr int kExpiryHiddenFromDays = 31;
constexpr const char *kExpiryNoticeColor = "#FF7900";
constexpr double kExpiryHighlightOpacity = 0.15;
constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

// The warning glyph, in a circle for the alarm state.
class ExpiryGlyph final : public QWidget {
public:
    ExpiryGlyph(qreal iconSize, QColor icon, std::optional<QColor> circle, QWidget *parent)
        : QWidget(parent), m_iconSize(iconSize), m_icon(std::move(icon)), m_circle(std::move(circle))
    {
        setFixedSize(kExpiryBoxSide, kExpiryBoxSide);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The background colour is painted first because a highlighted circle has only 15 %
        // opacity and would let whatever lies behind the icon show through.
        if (m_circle) {
            VDKitPainters::fillEllipse(p, QRectF(rect()), styles().colors().backgroundColor);
            p.setBrush(*m_circle);
            p.drawEllipse(QRectF(rect()));
        }
        // The glyph is drawn at 80 % of the icon size, so the default 18 gives 14.4. The box keeps
        // its fixed side of 18 whatever size the caller passes, so a much larger glyph would be
        // cut off.
        p.setFont(VDKitPalette::iconFont(m_iconSize * 0.8));
        p.setPen(m_icon);
        p.drawText(rect(), Qt::AlignCenter, styles().icons().warning.glyph());
    }

private:
    qreal m_iconSize;
    QColor m_icon;
    std::optional<QColor> m_circle;
};
} // namespace

PartnerExpiredIconWidget::PartnerExpiredIconWidget(const CustomerRemoteModel &customer, std::optional<qreal> size,
                                                   std::optional<bool> highlighted, int leadingSpace, QWidget *parent,
                                                   Clock clock)
    : QWidget(parent)
{
    // The default Clock is an empty function, which tests false and falls back to the system time.
    const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
    m_look = lookOf(customer.expiryDate, now);
    auto *row = VDLayoutItems::tight(new QHBoxLayout(this));
    // Leaves before the leading space, the glyph and the tooltip are added, so a hidden badge
    // shifts nothing in the row around it and m_glow stays null.
    if (m_look.kind == PartnerExpiryLook::Kind::hidden) {
        setFixedSize(0, 0);
        return;
    }
    row->addSpacing(leadingSpace);
    const AppColors &colors = styles().colors();
    const qreal iconSize = size.value_or(kExpiryDefaultIconSize);
    QWidget *shown = nullptr;
    if (m_look.kind == PartnerExpiryLook::Kind::notice) {
        // The parsed colour is dereferenced without a test, so kExpiryNoticeColor must remain a
        // hex text that hexToColor accepts.
        shown =
            new ExpiryGlyph(iconSize, *StatusColors::hexToColor(QLatin1String(kExpiryNoticeColor)), std::nullopt, this);
    } else {
        const QColor circle = highlighted.value_or(false)
                                  ? AppColors::withOpacity(colors.textColor, kExpiryHighlightOpacity)
                                  : colors.backgroundColor;
        auto *glyph = new ExpiryGlyph(iconSize, colors.errorColor, circle, this);
        WidgetGlowParams params;
        params.glowCount = m_look.glowCount;
        params.glowColor = m_look.ringColor;
        params.glowBorderRadius = kExpiryBoxSide;
        params.durationMs = m_look.pulseMs;
        params.animate = m_look.animate;
        params.glowRadiusFactor = 0.4;
        m_glow = new WidgetGlow(glyph, params, this);
        shown = m_glow;
    }
    row->addWidget(shown, 0, Qt::AlignVCenter);
    HoverTooltip::instantText(this, tooltipText());
}

// Held through a QPointer, so this also turns null once the glow widget has been destroyed.
WidgetGlow *PartnerExpiredIconWidget::glow() const
{
    return m_glow;
}

int PartnerExpiredIconWidget::daysLeft(const QDateTime &expiry, const QDateTime &now)
{
    // Integer division truncates toward zero: 23 hours past is day 0, 25 hours past is -1.
    return static_cast<int>(now.secsTo(expiry) / kSecondsPerDay);
}

// Tests run from the farthest date to the nearest, and each early return leaves the remaining
// fields at their defaults. A date 40 days away therefore stays hidden with daysLeft 40 but an
// empty dateText, and a notice never gets glow values.
PartnerExpiryLook PartnerExpiredIconWidget::lookOf(const std::optional<QDateTime> &expiry, const QDateTime &now)
{
    PartnerExpiryLook look;
    if (!expiry || !expiry->isValid())
        return look;
    look.daysLeft = daysLeft(*expiry, now);
    if (look.daysLeft >= kExpiryHiddenFromDays)
        return look;
    look.dateText = AppDateFormat::format(*expiry, QStringLiteral("MMM dd, yyyy"));
    if (look.daysLeft >= kExpiryNoticeFromDays) {
        look.kind = PartnerExpiryLook::Kind::notice;
        return look;
    }
    const AppColors &colors = styles().colors();
    look.kind = PartnerExpiryLook::Kind::alarm;
    // Urgency rises in steps: 6 to 10 days give no glow, 3 to 5 give one, and 2 or fewer, past
    // dates included, give two. With 4 days left the result is one glow at 2000 ms; with 1 day
    // left it is two at 1000 ms.
    look.glowCount = look.daysLeft <= 2 ? 2 : (look.daysLeft <= 5 ? 1 : 0);
    // Day 0 covers both sides of the expiry moment because of the truncation, so the expired look
    // begins a full 24 hours after the date. From then on the glow takes the background colour and
    // stands still.
    look.expired = look.daysLeft < 0;
    look.ringColor = look.expired ? colors.backgroundColor : colors.errorColor;
    look.pulseMs = look.daysLeft <= 2 ? 1000 : 2000;
    look.animate = !look.expired;
    return look;
}

QString PartnerExpiredIconWidget::tooltipText() const
{
    if (m_look.kind == PartnerExpiryLook::Kind::hidden)
        return {};
    const QString lead = m_look.expired ? Tr::constantExpiredOn() : Tr::constantExpiresOn();
    return lead + QLatin1Char(' ') + m_look.dateText;
}
