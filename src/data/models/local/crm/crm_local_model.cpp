/*
 * Stores the CRM labels under the user, partner and role they belong to. normalized trims these
 * three parts and derives identityKey from them, and the unique index rests on that key, so a
 * record has to be normalized before it is stored.
 */
#include "crm_local_model.h"

#include "data/store/collection_registry.h"

CRMLocalModel CRMLocalModel::copyWith(qint64 newId) const
{
    CRMLocalModel copy = *this;
    // Only the id changes; the copy keeps the identityKey of its source.
    copy.id = newId;
    return copy;
}

CRMLocalModel CRMLocalModel::normalized() const
{
    CRMLocalModel record = *this;
    record.partnerId = trimmedPart(partnerId);
    record.userId = trimmedPart(userId);
    record.role = trimmedPart(role);
    record.identityKey = identityKeyOf(record.partnerId, record.userId, record.role);
    return record;
}

std::optional<QString> CRMLocalModel::trimmedPart(const std::optional<QString> &part)
{
    return part ? std::optional<QString>(part->trimmed()) : std::nullopt;
}

QString CRMLocalModel::identityKeyOf(const std::optional<QString> &partnerId, const std::optional<QString> &userId,
                                     const std::optional<QString> &role)
{
    // An absent part becomes "-" and a present one "=" plus its text, so absent, empty ("=") and a
    // literal "-" ("=-") stay distinct.
    const auto part = [](const std::optional<QString> &text) {
        const auto trimmed = trimmedPart(text);
        return trimmed ? QLatin1Char('=') + *trimmed : QStringLiteral("-");
    };
    // The order is user, partner, role, unlike the parameters. User " 7 ", no partner and role
    // "admin" give "=7", "-" and "=admin", joined by the 0x1f separator.
    return part(userId) + QChar(0x1f) + part(partnerId) + QChar(0x1f) + part(role);
}

const CollectionSchema<CRMLocalModel> &CRMLocalModel::storeSchema()
{
    using T = CRMLocalModel;
    static const CollectionSchema<T> schema(QStringLiteral("CRMLocalModel"), &T::id, {QStringLiteral("identityKey")},
                                            storeProperty("identityKey", &T::identityKey),
                                            storeProperty("labels", &T::labels),
                                            storeProperty("partnerId", &T::partnerId), storeProperty("role", &T::role),
                                            storeProperty("userId", &T::userId));
    return schema;
}

VTX_STORE_REGISTER_COLLECTION(CRMLocalModel)
