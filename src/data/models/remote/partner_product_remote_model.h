#pragma once

#include "partner_product_fields.h"

#include <QJsonObject>

// One product of the partner's own price list as the partner panel sends it.
struct PartnerProductRemoteModel final : PartnerProductFields {
    bool operator==(const PartnerProductRemoteModel &) const = default;
    // "partner_product_id", "partner_id" and "model_id" are empty unless texts; "product_code"
    // must be a text; the rest are texts or absent. Throws ReplyFormatError otherwise.
    static PartnerProductRemoteModel fromMap(const QJsonObject &map);
};
