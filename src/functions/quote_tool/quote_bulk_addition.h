#pragma once

#include "data/models/entities/quote_tool/quote_single_product_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/filters/catalog_facet_choices.h"
#include "functions/quote_tool/quote_bulk_entry.h"

#include <QList>
#include <QMap>
#include <QStringList>

class ProductsCatalogMap;

// What the bulk-addition dialog has chosen: the categories in the order they were picked and,
// per facet, each category's chosen values.
struct QuoteBulkAdditionChoices : CatalogFacetChoices {
    QList<int> categories;
};

// The bulk addition of products to the working quote: which catalog products the choices pick
// and the lines they add.
class QuoteBulkAddition final {
public:
    using PinnedMap = QMap<int, QList<ProductLocalModelV2>>;

    // Whether the product belongs to category `index` (machine name `machineName`) and passes
    // that category's facet choices. Type and series act together: either value chosen in
    // either group lets a product pass; a facet without choices lets every product pass.
    [[nodiscard]] static bool matches(const ProductLocalModelV2 &product, int index, const QString &machineName,
                                      const QuoteBulkAdditionChoices &choices);
    // One entry per category of `categoryFilters` (machine names by index): the catalog products
    // in catalog order that match, for the chosen categories; empty for the others.
    [[nodiscard]] static PinnedMap match(const QList<ProductLocalModelV2> &products, const QStringList &categoryFilters,
                                         const QuoteBulkAdditionChoices &choices);
    // The existing lines and one new line per chosen product (its default quantity, priced at
    // the quote's format), in catalog order; lines whose product left the catalog go last, and
    // lines that rank equal keep their order.
    [[nodiscard]] static QList<QuoteSingleProductModel> addLines(const QList<QuoteSingleProductModel> &lines,
                                                                 const QList<ProductLocalModelV2> &chosen,
                                                                 const ProductsCatalogMap &catalog,
                                                                 const QuoteBulkPricing &pricing);
    // The editor's text lines that are not empty (a line of blanks counts).
    [[nodiscard]] static int lineCount(const QString &text);
};
