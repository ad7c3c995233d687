#pragma once

#include "data/models/local/catalog/partner_product_local_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// One row of the partner edit dialog: the product's values as edited and as they were.
struct MyPriceListEditRow final {
    QString modelId;
    QString partcode;
    std::optional<QString> stock;
    std::optional<QString> price;
    std::optional<QString> initialStock;
    std::optional<QString> initialPrice;

    [[nodiscard]] bool stockChanged() const { return stock != initialStock; }
    [[nodiscard]] bool priceChanged() const { return price != initialPrice; }
};

// What the requests of one update answered, per kind, in the order they finished.
struct MyPriceListEditOutcomes final {
    struct Outcome {
        QString modelId;
        QString partcode;
        bool ok = false;
    };
    QList<Outcome> stock;
    QList<Outcome> price;

    [[nodiscard]] bool allSucceeded() const;
    // "Products Data Updated", or that with the products that failed, numbered by their place
    // among the kind's outcomes.
    [[nodiscard]] QString report() const;
};

namespace MyPriceListEditUpdate {

// The rows of the selected records, in selection order.
[[nodiscard]] QList<MyPriceListEditRow> rowsOf(const QList<PartnerProductLocalModel> &selected);

// Sends one request per changed value (stock requests, then price requests, all at once), waits
// for all of them, then writes each product's successful values into the selected records (by
// model id) and stores them. A failed request only counts against its product.
QCoro::Task<MyPriceListEditOutcomes> run(QList<MyPriceListEditRow> rows, QString partnerId, QString countryIso,
                                         int settlePauseMs = 500);

} // namespace MyPriceListEditUpdate
