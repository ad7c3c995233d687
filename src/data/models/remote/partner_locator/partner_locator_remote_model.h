#pragma once

#include "data/models/remote/partner_locator/partner_locator_filters_remote_model.h"
#include "data/models/remote/partner_locator/partner_locator_single_partner_remote_model.h"

#include <QJsonObject>
#include <QList>

// The partner list with the choices of its filters, one reply of the back-end.
struct PartnerLocatorRemoteModel {
    QList<PartnerLocatorSinglePartnerRemoteModel> partners;
    // Never missing: a reply without "filters" gives five empty lists.
    PartnerLocatorFiltersRemoteModel filters;

    // Throws ReplyFormatError for a reply of another shape (no list of partners, "filters" or
    // one of its lists of another kind). A single malformed partner (no object, a value that is
    // no text) or filter entry is dropped and the rest kept. `countryKeys`: see
    // PartnerLocatorFiltersRemoteModel::fromMap.
    [[nodiscard]] static PartnerLocatorRemoteModel fromMap(const QJsonObject &map,
                                                           const QList<QStringList> &countryKeys = {});
    // The reply's body decoded, its country entries read in the body's key order.
    [[nodiscard]] static PartnerLocatorRemoteModel fromReply(const QByteArray &body);
    // The same from the reply already decoded (`object`) and its body, read once more for the key order only.
    [[nodiscard]] static PartnerLocatorRemoteModel fromReply(const QJsonObject &object, const QByteArray &body);

    bool operator==(const PartnerLocatorRemoteModel &) const = default;
};
