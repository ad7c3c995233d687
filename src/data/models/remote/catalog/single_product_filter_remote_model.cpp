/*
 * Reads the facet choices of one top-level category: first the display name, which is taken out of
 * a list, then the lists of texts, each of which may be absent. A fault in "display_category"
 * throws before the other lists are read.
 */
#include "single_product_filter_remote_model.h"

#include "catalog_wire_fields.h"

#include "data/models/remote/reply_reader.h"

#include <QJsonArray>

using namespace CatalogWireFields;

SingleProductFilterRemoteModel SingleProductFilterRemoteModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "SingleProductFilterRemoteModel";
    SingleProductFilterRemoteModel facets;
    const QJsonValue display = map.value(QStringLiteral("display_category"));
    if (!display.isArray() || display.toArray().isEmpty())
        throw ReplyFormatError("SingleProductFilterRemoteModel: \"display_category\" must be a non-empty list");
    // Just the first element counts: ["One", "Two"] gives "One", and later elements are not
    // checked. A null first element is accepted and leaves displayName absent, whereas an empty
    // list has already thrown.
    const QJsonValue first = display.toArray().first();
    if (!first.isNull() && !first.isString())
        throw ReplyFormatError("SingleProductFilterRemoteModel: \"display_category\" must hold texts");
    if (first.isString())
        facets.displayName = first.toString();
    facets.category = textArrayOrNone(map, record, "category");
    facets.type = textArrayOrNone(map, record, "type");
    facets.series = textArrayOrNone(map, record, "series");
    facets.poe = textArrayOrNone(map, record, "poe");
    facets.port = textArrayOrNone(map, record, "port");
    facets.powerBudget = textArrayOrNone(map, record, "power_budget");
    facets.speed = textArrayOrNone(map, record, "speed");
    facets.distance = textArrayOrNone(map, record, "distance");
    return facets;
}
