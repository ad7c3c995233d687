/*
 * Describes to the object store how a notification, its payload and its action buttons are laid
 * out. Only the notification is registered as a collection; the other two are plain records held
 * inside it. Each schema is a function-local static, built on the first call and then shared by
 * reference.
 */
#include "notification_local_model.h"

#include "data/store/collection_registry.h"
#include "data/store/object_store.h"

const RecordSchema<NotificationActionLocalModel> &NotificationActionLocalModel::storeSchema()
{
    using T = NotificationActionLocalModel;
    static const RecordSchema<T> schema(QStringLiteral("NotificationActionLocalModel"),
                                        storeProperty("actionId", &T::actionId), storeProperty("title", &T::title));
    return schema;
}

const RecordSchema<NotificationPayloadLocalModel> &NotificationPayloadLocalModel::storeSchema()
{
    using T = NotificationPayloadLocalModel;
    static const RecordSchema<T> schema(QStringLiteral("NotificationPayloadLocalModel"),
                                        storeProperty("amId", &T::amId));
    return schema;
}

const CollectionSchema<NotificationLocalModel> &NotificationLocalModel::storeSchema()
{
    using T = NotificationLocalModel;
    // The id is passed apart from the named properties. The quoted names are the stored ones, so
    // renaming a C++ member leaves them as they are, while changing a quoted name changes the
    // layout.
    static const CollectionSchema<T> schema(
        QStringLiteral("NotificationLocalModel"), &T::id, {}, storeProperty("actions", &T::actions),
        storeProperty("body", &T::body), storeProperty("createdAt", &T::createdAt),
        storeProperty("notificationId", &T::notificationId), storeProperty("partnerId", &T::partnerId),
        storeProperty("payload", &T::payload), storeProperty("role", &T::role), storeProperty("title", &T::title),
        storeProperty("userId", &T::userId));
    return schema;
}

VTX_STORE_REGISTER_COLLECTION(NotificationLocalModel)
