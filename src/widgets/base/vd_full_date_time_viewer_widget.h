#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;

// Shows any component and, while the pointer rests on it, a bubble with the full date and time.
class VDFullDateTimeViewerWidget final : public QWidget {
    Q_OBJECT
public:
    VDFullDateTimeViewerWidget(std::optional<QDateTime> dateTime, QWidget *child, QWidget *parent = nullptr);
    ~VDFullDateTimeViewerWidget() override;

    [[nodiscard]] bool isBubbleShown() const;
    [[nodiscard]] QLabel *bubble() const;

    // "Monday 01 Jan 2024  09:05 AM": the year left out when it is `currentYear`.
    [[nodiscard]] static QString bubbleText(const QDateTime &dateTime, int currentYear);
    // Where a bubble of `bubble` size goes for a target point in an overlay: 18 below the
    // target when it fits there, above when it fits only there; centred on the target and
    // kept 10 from the overlay's edges.
    [[nodiscard]] static QPointF bubblePosition(const QSizeF &overlay, const QSizeF &bubble, const QPointF &target);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void showBubble();
    void hideBubble();

    std::optional<QDateTime> m_dateTime;
    QPointer<QLabel> m_bubble;
};
