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

    // Throws ReplyFormatError for a reply of another shape; no partner of it is kept then.
    [[nodiscard]] static PartnerLocatorRemoteModel fromMap(const QJsonObject &map);

    bool operator==(const PartnerLocatorRemoteModel &) const = default;
};
