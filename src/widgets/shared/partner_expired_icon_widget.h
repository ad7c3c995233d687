#pragma once

#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class CustomerRemoteModel;
class WidgetGlow;

// How the expiry badge looks for one expiry date at one moment.
struct PartnerExpiryLook {
    enum class Kind { hidden, notice, alarm };
    Kind kind = Kind::hidden;
    int daysLeft = 0;
    int glowCount = 0;
    QColor ringColor;
    int pulseMs = 0;
    bool animate = false;
    bool expired = false; // the tooltip reads "Expired on"
    QString dateText;     // "MMM dd, yyyy"
};

// A small icon warning that a customer's (in practice a partner's) expiry date is near or past,
// with the date in a tooltip that shows at once. Empty, taking no room, when there is no date or
// the date is 31 days away or more. The clock is injected so that the look can be tested.
class PartnerExpiredIconWidget final : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    PartnerExpiredIconWidget(const CustomerRemoteModel &customer, std::optional<qreal> size,
                             std::optional<bool> highlighted, int leadingSpace, QWidget *parent = nullptr,
                             Clock clock = {});

    // Whole days of 24 hours from now to the expiry, truncated toward zero.
    [[nodiscard]] static int daysLeft(const QDateTime &expiry, const QDateTime &now);
    [[nodiscard]] static PartnerExpiryLook lookOf(const std::optional<QDateTime> &expiry, const QDateTime &now);

    [[nodiscard]] const PartnerExpiryLook &look() const { return m_look; }
    [[nodiscard]] QString tooltipText() const;
    // The glow around the alarm icon; none in the other states.
    [[nodiscard]] WidgetGlow *glow() const;

private:
    PartnerExpiryLook m_look;
    QPointer<WidgetGlow> m_glow;
};
