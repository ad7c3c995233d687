#pragma once

#include <QDateTime>
#include <QLabel>

class QTimer;

// The age of a moment ("5 minutes ago" in the interface language), refreshed every second while
// shown; the full date and time show on hover.
class AppNotificationTimeWidget final : public QLabel {
    Q_OBJECT
public:
    explicit AppNotificationTimeWidget(QDateTime dateTime, QWidget *parent = nullptr);

    [[nodiscard]] const QDateTime &dateTime() const { return m_dateTime; }
    // The full date and time of the hover text ("Dec 14, 2026 08:30 AM").
    [[nodiscard]] static QString fullDateTime(const QDateTime &dateTime);
    // No date: an invalid one, or the store's null date (the epoch) that a record without one
    // reads back as. Such a moment shows no age and no hover text.
    [[nodiscard]] static bool isNone(const QDateTime &dateTime);
    // Rewrites the age text.
    void refresh();

private:
    QDateTime m_dateTime;
    QTimer *m_timer;
};
