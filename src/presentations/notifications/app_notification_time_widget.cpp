/*
 * Shows a moment's age as a label that a one-second timer rewrites through refresh; the hover text
 * is set once, at construction.
 */
#include "app_notification_time_widget.h"

#include "widgets/base/plain_label.h"
#include "functions/text_conversions.h"
#include "l10n/app_date_format.h"

#include <QLocale>
#include <QTimer>

AppNotificationTimeWidget::AppNotificationTimeWidget(QDateTime dateTime, QWidget *parent)
    : QLabel(parent), m_dateTime(std::move(dateTime)), m_timer(new QTimer(this))
{
    PlainLabel::keepPlain(this);
    setObjectName(QStringLiteral("notificationTime"));
    // The parameter has been moved from, so the member is read here.
    if (!isNone(m_dateTime))
        setToolTip(PlainLabel::toolTip(fullDateTime(m_dateTime)));
    // Fills in the text at once, as the timer first fires after a second.
    refresh();
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &AppNotificationTimeWidget::refresh);
    m_timer->start();
}

QString AppNotificationTimeWidget::fullDateTime(const QDateTime &dateTime)
{
    return AppDateFormat::format(dateTime.toLocalTime(), QStringLiteral("MMM dd, yyyy hh:mm AP"));
}

bool AppNotificationTimeWidget::isNone(const QDateTime &dateTime)
{
    // Moments before 1970 have negative milliseconds and count as no date too.
    return !dateTime.isValid() || dateTime.toMSecsSinceEpoch() <= 0;
}

void AppNotificationTimeWidget::refresh()
{
    setText(isNone(m_dateTime) ? QString() : TextConversions::timeAgo(m_dateTime));
}
