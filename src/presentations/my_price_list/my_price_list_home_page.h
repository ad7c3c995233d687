#pragma once

#include "data/models/local/catalog/partner_product_local_model.h"

#include <QList>
#include <QProperty>
#include <QWidget>

#include <functional>

class CatalogBody;
class MyPriceListProductsListViewPPWidget;
class ProductsInPageSearchBarWidget;
class VDSwitchWidget;

// The My Price List home: the partner's own products in one table, narrowed by the page's
// search, with the pinned ones on top, in download or (with the edit right) edit mode. Each
// pass runs later on copies with the loader shown meanwhile; the search matches are published to
// MyPriceListController for the "Filtered" export.
class MyPriceListHomePage final : public QWidget {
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

    void toggleEditMode();
    void handleOpenInPageSearchIntent();
    void handleReloadIntent();
    void handleEscapeIntent();

    [[nodiscard]] QWidget *bodyContent() const;
    [[nodiscard]] MyPriceListProductsListViewPPWidget *table() const;
    [[nodiscard]] VDSwitchWidget *editSwitch() const { return m_editSwitch; }
    [[nodiscard]] QWidget *toggle() const { return m_toggle; }
    [[nodiscard]] ProductsInPageSearchBarWidget *searchBar() const { return m_searchBar; }

private:
    void rebuild();
    void runPass();
    void showLoader();
    void showResult(const QList<PartnerProductLocalModel> &rows, const QList<PartnerProductLocalModel> &pinned);

    QProperty<bool> m_focusSignal{false};
    std::function<void()> m_hideProductsFilters;
    QList<PartnerProductLocalModel> m_products;
    quint64 m_generation = 0;
    CatalogBody *m_body;
    ProductsInPageSearchBarWidget *m_searchBar = nullptr;
    VDSwitchWidget *m_editSwitch = nullptr;
    QWidget *m_toggle = nullptr;
};
