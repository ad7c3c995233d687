/*
 * Shows a bubble with the date on the top-level window while the pointer is over this widget.
 * Entering makes the label on first use, then refreshes its text, measures it and places it;
 * leaving only hides it, so the same label serves the next time. Without a date neither step does
 * anything. The bubble is made on the window and not on this widget, so the destructor has to
 * delete it.
 */
#include "vd_full_date_time_viewer_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "shared/vd_kit_palette.h"
#include "constants/app_type_scale.h"

#include <QLabel>
#include <QLocale>

#include <algorithm>
#include <QVBoxLayout>

namespace {
constexpr qreal verticalOffset = 18;
constexpr qreal margin = 10;
} // namespace

VDFullDateTimeViewerWidget::VDFullDateTimeViewerWidget(std::optional<QDateTime> dateTime, QWidget *child,
                                                       QWidget *parent)
    : QWidget(parent), m_dateTime(std::move(dateTime))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    setAttribute(Qt::WA_Hover);
}

VDFullDateTimeViewerWidget::~VDFullDateTimeViewerWidget()
{
    // If the window has already destroyed the bubble, the QPointer is null and the delete does
    // nothing.
    delete m_bubble;
}

bool VDFullDateTimeViewerWidget::isBubbleShown() const
{
    return m_bubble && m_bubble->isVisible();
}

QLabel *VDFullDateTimeViewerWidget::bubble() const
{
    return m_bubble;
}

QString VDFullDateTimeViewerWidget::bubbleText(const QDateTime &dateTime, int currentYear)
{
    // Day and month names and the time of day in the interface's language.
    const QLocale shown;
    QString text = shown.toString(dateTime, QStringLiteral("dddd dd MMM"));
    if (dateTime.date().year() != currentYear)
        text += shown.toString(dateTime, QStringLiteral(" yyyy"));
    text += shown.toString(dateTime, QStringLiteral("  hh:mm AP"));
    return text;
}

QPointF VDFullDateTimeViewerWidget::bubblePosition(const QSizeF &overlay, const QSizeF &bubble, const QPointF &target)
{
    // In an overlay 300 high with a bubble 20 high, a target at y 250 ends at 288, within 290, so
    // the bubble's top is 268. At y 260 it would end at 298, so it goes above, with its top at
    // 222. When neither side fits, it goes below.
    const bool fitsBelow = target.y() + verticalOffset + bubble.height() <= overlay.height() - margin;
    const bool fitsAbove = target.y() - verticalOffset - bubble.height() >= margin;
    const bool below = fitsBelow || !fitsAbove;
    const qreal y = below ? target.y() + verticalOffset : target.y() - verticalOffset - bubble.height();
    qreal x;
    // A bubble too wide for both margins is centred, because std::clamp needs a lower bound no
    // greater than the upper one. With an overlay 200 wide and a bubble of 190, x is 5.
    if (overlay.width() - 2 * margin < bubble.width())
        x = (overlay.width() - bubble.width()) / 2.0;
    else
        x = std::clamp(target.x() - bubble.width() / 2.0, margin, overlay.width() - margin - bubble.width());
    return {x, y};
}

void VDFullDateTimeViewerWidget::enterEvent(QEnterEvent *event)
{
    showBubble();
    QWidget::enterEvent(event);
}

void VDFullDateTimeViewerWidget::leaveEvent(QEvent *event)
{
    hideBubble();
    QWidget::leaveEvent(event);
}

void VDFullDateTimeViewerWidget::showBubble()
{
    if (!m_dateTime || isBubbleShown())
        return;
    QWidget *overlay = window();
    if (!m_bubble) {
        m_bubble = PlainLabel::make(overlay);
        m_bubble->setObjectName(QStringLiteral("dateTimeBubble"));
        m_bubble->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_bubble->setFont(VDKitPalette::font(AppTypeScale::caption));
        m_bubble->setStyleSheet(
            QStringLiteral("#dateTimeBubble { background: %1; color: %2; border-radius: 4px; padding: 4px 8px; }")
                .arg(AppColors::toCss(AppColors::withOpacity(styles().colors().themeTooltipColor, 0.9)),
                     AppColors::toCss(styles().colors().white)));
    }
    // Built at each showing, so the year is left out or added by today's date. The size must be
    // adjusted before the position is worked out from it.
    m_bubble->setText(bubbleText(*m_dateTime, QDate::currentDate().year()));
    m_bubble->adjustSize();
    // The added half moves from the corner of the middle pixel to its centre: a width of 9 gives
    // 4, then 4.5.
    const QPointF target = mapTo(overlay, QPointF(rect().center()) + QPointF(0.5, 0.5));
    const QPointF at = bubblePosition(QSizeF(overlay->size()), QSizeF(m_bubble->size()), target);
    m_bubble->move(at.toPoint());
    m_bubble->show();
    // Widgets added to the window after the bubble was made would otherwise cover it.
    m_bubble->raise();
}

void VDFullDateTimeViewerWidget::hideBubble()
{
    if (!m_dateTime || !isBubbleShown())
        return;
    m_bubble->hide();
}
