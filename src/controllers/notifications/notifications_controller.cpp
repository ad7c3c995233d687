/*
 * Merges a user's notifications from the local store and the server into one published list,
 * newest first, and turns stored records into cards that mark themselves seen when used. A load
 * publishes the stored records first, then asks the server, drops what the server no longer lists,
 * and saves and announces what is new. Sign-out raises m_session, and a load compares it with the
 * value it started with before publishing, so a former user's data does not reach the next one.
 * Work without a caller runs through a wrapper that reports its failures.
 */
#include "notifications_controller.h"

#include "core/app_exception.h"
#include "core/reactive.h"
#include "core/detached_task.h"
#include "functions/notification_stream.h"
#include "controllers/auth_controller.h"
#include "data/store/object_store.h"
#include "functions/show_notification.h"

#include <QCoroTimer>
#include <QDebug>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

// The sort is stable, so notifications with the same creation time keep the order in which they
// were merged.
void sortNewestFirst(QList<NotificationModel> &list)
{
    std::stable_sort(list.begin(), list.end(), [](const NotificationModel &a, const NotificationModel &b) {
        return a.createdAt() > b.createdAt();
    });
}

// Reports a failure of a background notification step: logged, and shown when it is one of the
// app's own failures.
void reportFailure(const std::exception_ptr &error)
{
    // Rethrowing lets the handlers pick by type; they are tried in order, so the app's own
    // exception stands before the general one.
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        qWarning().noquote() << "Notifications:" << e.typeName() << e.message();
        showNotification(NotificationModel(NotificationType::error, {.body = e.message()}));
    } catch (const std::exception &e) {
        qWarning().noquote() << "Notifications:" << e.what();
    } catch (...) {
        qWarning() << "Notifications: unknown failure";
    }
}

// Runs a task without a caller; a failure the user can read is shown, any other is reported.
void runReported(QCoro::Task<void> task)
{
    // The lambda captures nothing and takes the task as a parameter, which lives in the coroutine
    // frame. A captured task would be gone once runReported returns and the lambda object is
    // destroyed.
    auto shown = [](QCoro::Task<void> inner) -> QCoro::Task<void> {
        try {
            co_await std::move(inner);
        } catch (...) {
            reportFailure(std::current_exception());
        }
    };
    launchDetached(shown(std::move(task)), QStringLiteral("NotificationsController"));
}

} // namespace

NotificationsController::NotificationsController() = default;

NotificationStream &NotificationsController::notificationStream() const
{
    return NotificationStream::instance();
}

void NotificationsController::onInit()
{
    auto &auth = AuthController::instance();
    Reactive::watch<bool>(
        this, [&auth] { return auth.isLoggedIn(); },
        [this](const bool &signedIn) {
            if (signedIn) {
                runReported(loadNotifications());
            } else {
                // A load still on its way belongs to the user who just left: it publishes nothing.
                ++m_session;
                m_notifications = QList<NotificationModel>();
                // The abandoned load sees a different session and leaves this flag alone, so it
                // must be lowered here; otherwise the next user's load would return at its first
                // check.
                isLoading = false;
            }
        },
        false);
    // The login state is read again when the timer fires. If the sign-in watch has a load running
    // by then, the isLoading check turns this one away. Using this as context cancels the timer
    // with the controller.
    QTimer::singleShot(firstLoadDelay, this, [this, &auth] {
        if (auth.isLoggedIn())
            runReported(loadNotifications());
    });
}

NotificationLocalRepository::User NotificationsController::scope(const Session &user)
{
    // A signed-out scope holds no values, as the stored records of nobody do.
    const auto valueOf = [&user](const QString &value) {
        return user.isSignedIn() ? std::optional<QString>(value) : std::nullopt;
    };
    return {valueOf(user.partnerId), valueOf(user.role), valueOf(user.userId)};
}

namespace {
// A function-local static is built on first use and shared by the whole process; the handler is
// empty until one is installed, so callers test it first.
NotificationsController::ActionHandler &installedActionHandler()
{
    static NotificationsController::ActionHandler handler;
    return handler;
}
} // namespace

void NotificationsController::setActionHandler(ActionHandler handler)
{
    installedActionHandler() = std::move(handler);
}

const NotificationsController::ActionHandler &NotificationsController::actionHandler()
{
    return installedActionHandler();
}

NotificationModel NotificationsController::cardModel(const NotificationLocalModel &record)
{
    return cardModelFor(record, Session::currentSignedIn());
}

// The closures keep the user the card was built for, so a later tap marks the notification under
// that user even if the session has changed. They hold a guarded pointer because a card can
// outlive the controller.
NotificationModel NotificationsController::cardModelFor(const NotificationLocalModel &record, const Session &user)
{
    QPointer<NotificationsController> self(this);
    const qint64 localId = record.id;
    const QString notificationId = record.notificationId;
    QList<NotificationButtonModel> buttons;
    for (qsizetype i = 0; i < record.actions.size(); ++i) {
        const QString actionId = record.actions.at(i).actionId.value_or(QString());
        buttons.append({record.actions.at(i).title.value_or(QString()),
                        [self, actionId, localId, notificationId, user](const NotificationModel &) {
                            if (!self)
                                return;
                            self->m_closeHistoryPanel = true;
                            // Without an installed handler the action is skipped, but the
                            // notification is still marked seen.
                            if (const ActionHandler &handler = actionHandler())
                                handler(actionId);
                            self->markSeenLater(localId, notificationId, user, self->markSeenDelay);
                        },
                        i == 0});
    }
    const bool hasActions = !record.actions.isEmpty();
    NotificationOptions options;
    options.title = record.title;
    options.body = record.body;
    options.localId = localId;
    options.notificationId = notificationId;
    options.createdAt = record.createdAt;
    // A card with buttons gets no tap callback, so its buttons are what mark it seen; a card
    // without them is marked on tap, with no delay.
    options.removeOnTap = !hasActions;
    if (hasActions) {
        options.buttons = buttons;
    } else {
        options.onTap = [self, localId, notificationId, user] {
            if (self)
                self->markSeenLater(localId, notificationId, user, std::chrono::milliseconds(0));
        };
    }
    return NotificationModel(NotificationType::info, std::move(options));
}

// Even a zero delay goes through the event loop, so the card's callback returns before the list
// changes. A controller destroyed in the meantime cancels the call.
void NotificationsController::markSeenLater(qint64 localId, QString notificationId, Session user,
                                            std::chrono::milliseconds delay)
{
    QTimer::singleShot(delay, this, [this, localId, notificationId, user] {
        runReported(markAsSeenFor({localId}, {notificationId}, user));
    });
}

QCoro::Task<void> NotificationsController::loadNotifications()
{
    // One load at a time: a second call finishes at once and does not wait for the running one.
    if (isLoading)
        co_return;
    isLoading = true;
    QPointer<NotificationsController> self(this);
    const quint64 session = m_session;
    try {
        const Session user = Session::currentSignedIn();
        const QList<NotificationLocalModel> stored = co_await m_localRepository.loadNotifications(scope(user));
        if (!self || self->m_session != session)
            co_return;
        QList<NotificationModel> merged;
        for (const auto &record : stored)
            merged.append(cardModelFor(record, user));
        // Models already held stay unless a stored record stands for the same notification.
        for (const auto &held : m_notifications.value()) {
            // Compares local ids, so a held model without one is kept. With stored records 4 and 5
            // and held models 5 and 8, the result holds 4, 5 and 8, with 5 rebuilt from the store.
            const bool stored = std::any_of(merged.cbegin(), merged.cend(), [&held](const NotificationModel &m) {
                return held.localId() && m.localId() == held.localId();
            });
            if (!stored)
                merged.append(held);
        }
        sortNewestFirst(merged);
        // Published before the server is asked, so stored notifications show without waiting for
        // it, and the server step builds on this list.
        m_notifications = merged;
        co_await loadFromServerFor(user);
    } catch (...) {
        // After a sign-out the flag may already belong to the next user's load, so only a load of
        // the current session lowers it.
        if (self && self->m_session == session)
            self->isLoading = false;
        reportFailure(std::current_exception());
        co_return;
    }
    if (self && self->m_session == session)
        self->isLoading = false;
}

// Unlike loadNotifications, this neither checks isLoading nor catches anything: a failure reaches
// the caller.
QCoro::Task<void> NotificationsController::loadNotificaitonsFromServer()
{
    const Session user = Session::currentSignedIn();
    co_await loadFromServerFor(user);
}

QCoro::Task<void> NotificationsController::loadFromServerFor(Session user)
{
    QPointer<NotificationsController> self(this);
    const quint64 session = m_session;
    // The pointer is tested first, because m_session is read through it.
    const auto current = [&self, session] { return self && self->m_session == session; };
    const NotificationGetNotificationsApiParamsModel params{user.partnerId, user.userId, user.role};
    const auto reply = co_await m_remoteRepository.getNotifications(params);
    // A reply that is not a success says nothing about what the server holds: keep everything.
    if (!current() || !reply)
        co_return;

    QStringList serverIds;
    for (const auto &n : *reply)
        serverIds << n.id;
    // The ids returned here are used below to take the same notifications out of the published
    // list.
    const QList<qint64> deleted = co_await m_localRepository.deleteMissing(serverIds, scope(user));
    if (!current())
        co_return;

    QList<NotificationLocalModel> records;
    for (const auto &n : *reply) {
        NotificationLocalModel record;
        const NotificationLocalRepository::User owner = scope(user);
        record.partnerId = owner.partnerId;
        record.userId = owner.userId;
        record.role = owner.role;
        record.notificationId = n.id;
        record.title = n.title;
        record.body = n.body;
        record.payload = NotificationPayloadLocalModel{n.payload ? n.payload->amId : std::nullopt};
        for (const auto &a : n.actions)
            record.actions.append({a.id, a.title});
        record.createdAt = n.createdAt;
        records.append(record);
    }
    const QList<NotificationLocalModel> saved = co_await m_localRepository.saveNotifications(records, scope(user));
    if (!current())
        co_return;

    // Read after the waits above, so changes made to the list during them are included.
    QList<NotificationModel> working = m_notifications.value();
    working.removeIf([&deleted](const NotificationModel &m) { return m.localId() && deleted.contains(*m.localId()); });
    // The same notification again (a second load, a repeated id in the reply) is listed once.
    QStringList listed;
    for (const auto &m : working) {
        if (m.notificationId())
            listed << *m.notificationId();
    }
    QList<NotificationLocalModel> fresh;
    for (const auto &record : saved) {
        if (listed.contains(record.notificationId) || record.id == ObjectStore::autoIncrement)
            continue;
        // Noting the id at once also catches repeats within the reply: with a already listed, a
        // reply of a, b, b leaves one fresh b.
        listed << record.notificationId;
        fresh.append(record);
    }

    co_await QCoro::sleepFor(settleDelay);
    if (!current())
        co_return;
    QList<NotificationModel> added;
    for (const auto &record : fresh) {
        const NotificationModel model = cardModelFor(record, user);
        // Tested for each record, since the history panel may open or close during the pauses
        // between them.
        if (!m_isHistoryPanelOpen)
            showNotification(model);
        // Prepending turns a, b into b, a; after the sort below this matters only for equal
        // creation times.
        added.prepend(model);
        co_await QCoro::sleepFor(publishGap);
        if (!current())
            co_return;
    }
    QList<NotificationModel> result = added + working;
    sortNewestFirst(result);
    m_notifications = result;
    // When loadNotifications is the caller, this last pause also keeps isLoading raised a little
    // longer.
    co_await QCoro::sleepFor(settleDelay);
}

QCoro::Task<void> NotificationsController::markAsSeen(QList<qint64> localIds, QStringList notificationIds)
{
    const Session user = Session::currentSignedIn();
    co_await markAsSeenFor(std::move(localIds), std::move(notificationIds), user);
}

// The server is told first: if that throws, the stored record and the card both stay. Failures are
// reported here, so the caller's co_await ends normally.
QCoro::Task<void> NotificationsController::markAsSeenFor(QList<qint64> localIds, QStringList notificationIds,
                                                         Session user)
{
    QPointer<NotificationsController> self(this);
    try {
        const NotificationMarkAsReadNotificationsApiParamsModel params{user.partnerId, user.userId, user.role,
                                                                       notificationIds};
        co_await m_remoteRepository.markAsRead(params);
        if (!self)
            co_return;
        co_await m_localRepository.deleteNotifications(localIds);
        if (!self)
            co_return;
        QList<NotificationModel> list = m_notifications.value();
        list.removeIf(
            [&localIds](const NotificationModel &m) { return m.localId() && localIds.contains(*m.localId()); });
        m_notifications = list;
        // The second pass catches cards of the same notification under another local id: for local
        // id 4 and notification n1, the first pass removes card 4 and this one a card 9 that also
        // carries n1.
        list.removeIf([&notificationIds](const NotificationModel &m) {
            return m.notificationId() && notificationIds.contains(*m.notificationId());
        });
        m_notifications = list;
    } catch (...) {
        reportFailure(std::current_exception());
    }
}

// The list empties at once, while the store is cleared in the background for the user signed in at
// the time of the call.
void NotificationsController::clearAll()
{
    m_notifications = QList<NotificationModel>();
    runReported(m_localRepository.clearAll(scope(Session::currentSignedIn())));
}
