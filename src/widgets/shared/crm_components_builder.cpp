/*
 * Wraps an icon in a holder widget that shows a lock card on hover and makes the icon glow when
 * the release is near. buildLockDataTooltip() asks isReleaseNear() whether to add the glow, then
 * hands the text from lockDataLines() to a HoverTooltip attached to the holder. The two helpers
 * work on plain values, with the current time passed in, so they can be used without a widget.
 */
#include "widgets/shared/crm_components_builder.h"

#include "constants/app_colors.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "l10n/app_date_format.h"
#include "l10n/text_accessors.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_painters.h"
#include "widgets/base/widget_glow.h"
#include "widgets/shared/hover_tooltip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {
constexpr qint64 kLockSecondsPerDay = 24 * 60 * 60;
constexpr int kLockNearDays = 11;

QString lockDateText(const std::optional<QDateTime> &at)
{
    // An absent date and an invalid one both read "N/A".
    return at && at->isValid() ? AppDateFormat::format(*at, QStringLiteral("MMM dd, yyyy")) : QStringLiteral("N/A");
}

// The icon on a disc of the background colour, for the glow to ring.
class LockDisc final : public QWidget {
public:
    explicit LockDisc(QWidget *icon, QWidget *parent) : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        // The margin keeps the icon off the rim of the ellipse painted behind it.
        row->setContentsMargins(AppSpacing::textGap, AppSpacing::textGap, AppSpacing::textGap, AppSpacing::textGap);
        row->addWidget(icon);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        VDKitPainters::fillEllipse(p, QRectF(rect()), styles().colors().backgroundColor);
    }
};
} // namespace

QStringList CrmComponentsBuilder::lockDataLines(const std::optional<QString> &title,
                                                const std::optional<QDateTime> &lockDate,
                                                const std::optional<QDateTime> &releaseDate)
{
    QStringList lines;
    // Only an absent title is skipped; an empty one still adds a blank first line.
    if (title)
        lines.append(*title);
    lines.append(Tr::constantLockDate() + QStringLiteral(": ") + lockDateText(lockDate));
    lines.append(Tr::constantReleaseDate() + QStringLiteral(": ") + lockDateText(releaseDate));
    return lines;
}

bool CrmComponentsBuilder::isReleaseNear(const std::optional<QDateTime> &releaseDate, const QDateTime &now)
{
    // An unknown release date never counts as near.
    if (!releaseDate || !releaseDate->isValid())
        return false;
    // Integer division drops the part day: 950399 seconds, one short of 11 days, give 10 and count
    // as near, while 950400 give 11 and do not. A past release gives zero or a negative number, so
    // it counts as near as well.
    return now.secsTo(*releaseDate) / kLockSecondsPerDay < kLockNearDays;
}

QWidget *CrmComponentsBuilder::buildLockDataTooltip(QWidget *icon, const std::optional<QString> &title,
                                                    const std::optional<QDateTime> &lockDate,
                                                    const std::optional<QDateTime> &releaseDate, QWidget *parent,
                                                    const Clock &clock)
{
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // A caller can pass a clock to fix the time; an empty one means the system's. It is read once,
    // so the glow is decided at build time and does not appear later if the widget stays open.
    const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
    if (isReleaseNear(releaseDate, now)) {
        WidgetGlowParams params;
        params.glowCount = 2;
        params.glowColor = styles().colors().errorColor;
        params.glowBorderRadius = 1000;
        params.durationMs = 1000;
        params.animate = true;
        // The disc takes the icon into its layout, and the glow in turn wraps the disc, so here
        // the icon is not a direct child of the holder.
        auto *disc = new LockDisc(icon, holder);
        row->addWidget(new WidgetGlow(disc, params, holder));
    } else {
        icon->setParent(holder);
        row->addWidget(icon);
    }
    // The lines are fixed now and copied into the lambda, whereas the colours are looked up when
    // the card's label is built.
    const QStringList lines = lockDataLines(title, lockDate, releaseDate);
    new HoverTooltip(
        holder,
        [lines](QWidget *) {
            const AppColors &c = styles().colors();
            auto *label = PlainLabel::make(lines.join(QLatin1Char('\n')));
            label->setContentsMargins(AppSpacing::groupGap, AppSpacing::gap, AppSpacing::groupGap, AppSpacing::gap);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            label->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 8px;")
                                     .arg(AppColors::toCss(c.backgroundColor), AppColors::toCss(c.textColor)));
            return label;
        },
        0, AppSpacing::sectionGap);
    return holder;
}
