#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// What a notification is about; decides its colour, icon and default title.
enum class NotificationType { info, error, warning, success };

class NotificationModel;

// An action button under a notification's message.
struct NotificationButtonModel {
    QString label;
    std::function<void(const NotificationModel &)> onPressed;
    bool primary = false;

    // Label and flag; the action takes no part.
    bool operator==(const NotificationButtonModel &other) const
    {
        return label == other.label && primary == other.primary;
    }
};

// The optional parts of a notification, written with designated initialisers:
//   NotificationModel(NotificationType::error, {.body = e.message()})
struct NotificationOptions {
    std::optional<QString> title{};
    std::optional<QString> body{};
    // Qt rich text (HTML subset), shown after `body` when both are given.
    std::optional<QString> richBody{};
    std::chrono::milliseconds duration{5000};
    std::optional<QList<NotificationButtonModel>> buttons{};
    // Runs only when the card closes because its time ran out.
    std::function<void()> onAutoDismissed{};
    bool removeOnTap = true;
    std::function<void()> onTap{};
    std::optional<qint64> localId{};
    std::optional<QString> notificationId{};
    bool showFullMessage = false;
    // The moment of creation unless given.
    std::optional<QDateTime> createdAt{};
};

// A transient notification: made once, never changed, shared by value.
class NotificationModel final {
public:
    explicit NotificationModel(NotificationType type, NotificationOptions options = {});

    // Unique within the process: the creation time in microseconds, moved on by one when an
    // earlier notification already took that microsecond.
    [[nodiscard]] qint64 id() const { return m_id; }
    [[nodiscard]] NotificationType type() const { return m_type; }
    [[nodiscard]] const std::optional<qint64> &localId() const { return m_options.localId; }
    [[nodiscard]] const std::optional<QString> &notificationId() const { return m_options.notificationId; }
    [[nodiscard]] const std::optional<QString> &title() const { return m_options.title; }
    [[nodiscard]] const std::optional<QString> &body() const { return m_options.body; }
    [[nodiscard]] const std::optional<QString> &richBody() const { return m_options.richBody; }
    [[nodiscard]] std::chrono::milliseconds duration() const { return m_options.duration; }
    [[nodiscard]] const std::optional<QList<NotificationButtonModel>> &buttons() const { return m_options.buttons; }
    [[nodiscard]] bool hasButtons() const { return m_options.buttons && !m_options.buttons->isEmpty(); }
    [[nodiscard]] const std::function<void()> &onAutoDismissed() const { return m_options.onAutoDismissed; }
    [[nodiscard]] bool removeOnTap() const { return m_options.removeOnTap; }
    [[nodiscard]] const std::function<void()> &onTap() const { return m_options.onTap; }
    [[nodiscard]] bool showFullMessage() const { return m_options.showFullMessage; }
    [[nodiscard]] const QDateTime &createdAt() const { return m_createdAt; }

    // Whether the button at `index` is drawn as the primary one: its flag, or it is the only one.
    [[nodiscard]] bool isPrimaryButton(qsizetype index) const;

    // Same id and same shown values; callbacks take no part.
    bool operator==(const NotificationModel &other) const;

private:
    NotificationType m_type;
    NotificationOptions m_options;
    qint64 m_id;
    QDateTime m_createdAt;
};
