#pragma once

#include "data/models/local/catalog/partner_product_local_model.h"
#include "widgets/shared/price_list_home/price_list_home_frame.h"

#include <QList>
#include <QProperty>
#include <QWidget>

#include <functional>

class CatalogBody;
class MyPriceListProductsListViewPPWidget;

// The My Price List home: the partner's own products in one table, narrowed by the page's
// search, with the pinned ones on top, in download or (with the edit right) edit mode. Each
// pass runs later on copies with the loader shown meanwhile; the search matches are published to
// MyPriceListController for the "Filtered" export.
class MyPriceListHomePage final : public PriceListHomeFrame {
    Q_OBJECT
public:
    // The pauses around the pass (the loader shows at least their sum); tests shorten them.
    struct Pauses {
        int beforePass = 50;
        int afterPass = 150;
    };
    static Pauses &pauses();

    explicit MyPriceListHomePage(QWidget *parent = nullptr);
    ~MyPriceListHomePage() override;

    void toggleEditMode() override;

    [[nodiscard]] QWidget *bodyContent() const;
    [[nodiscard]] MyPriceListProductsListViewPPWidget *table() const;

protected:
    void reload() override;

private:
    void rebuild();
    void runPass();
    void showLoader();
    void showResult(const QList<PartnerProductLocalModel> &rows, const QList<PartnerProductLocalModel> &pinned);

    QList<PartnerProductLocalModel> m_products;
    quint64 m_generation = 0;
    CatalogBody *m_body;
};
