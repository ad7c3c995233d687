#pragma once

#include "data/models/local/crm/crm_label_local_model.h"
#include "data/store/object_store.h"

#include <QList>

// The CRM's stored record: one per signed-in identity (user id, partner id, role), holding the
// user's labels in display order. The identity is kept trimmed, and `identityKey`, derived from
// it, is unique: storing a second record of the same identity replaces the first instead of
// leaving two, one of them with labels nobody reads.
struct CRMLocalModel {
    qint64 id = ObjectStore::autoIncrement;
    std::optional<QString> partnerId;
    std::optional<QString> userId;
    std::optional<QString> role;
    QList<CRMLabelLocalModel> labels;
    QString identityKey;

    bool operator==(const CRMLocalModel &) const = default;

    // The same record under another id (the one the database assigned).
    [[nodiscard]] CRMLocalModel copyWith(qint64 newId) const;
    // The record with its identity trimmed and its identity key set: what is stored.
    [[nodiscard]] CRMLocalModel normalized() const;

    // The one form of an identity for lookup and store: each part trimmed, none kept as none.
    [[nodiscard]] static std::optional<QString> trimmedPart(const std::optional<QString> &part);
    // The unique key of an identity: its trimmed parts joined, an absent part apart from an empty one.
    [[nodiscard]] static QString identityKeyOf(const std::optional<QString> &partnerId,
                                               const std::optional<QString> &userId,
                                               const std::optional<QString> &role);

    static const CollectionSchema<CRMLocalModel> &storeSchema();
};
