#pragma once

#include "global_search_result_section.h"

#include "data/models/local/catalog/partner_product_local_model.h"

#include <QList>

// The partner's own price list in the app-wide search: its products by part code and
// description, five shown with the stock and price the rights allow, leading to the page and the
// product.
class AppSearchBarMyPriceListDataWidget final : public GlobalSearchResultSection {
    Q_OBJECT
public:
    explicit AppSearchBarMyPriceListDataWidget(QWidget *parent = nullptr);

    void search(const QString &query) override;

    [[nodiscard]] const QList<PartnerProductLocalModel> &shownProducts() const { return m_shown; }

    // The price as the cell shows it: the currency's symbol, then the amount with 0 to 2
    // decimals as it needs.
    [[nodiscard]] static QString priceText(const PartnerProductLocalModel &product);
    // The stock as a whole quantity, 0 without a number.
    [[nodiscard]] static QString stockText(const PartnerProductLocalModel &product);

    static constexpr int limit = 5;

private:
    [[nodiscard]] QWidget *makeTile(const PartnerProductLocalModel &product, QWidget *parent);

    QString m_query;
    QList<PartnerProductLocalModel> m_shown;
};
