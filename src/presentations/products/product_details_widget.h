#pragma once

#include "data/models/local/catalog/partner_product_local_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class AppAccessLevelEntity;
class QHBoxLayout;
class QVBoxLayout;

enum class ProductDataViewEnum { stock, price, carton };

// The data panel of the product page for signed-in users: a catalog product's stock, prices and
// cartons as the access levels allow, with a selector between them, the country and currency
// chooser and Edit; a partner product's own stock and price in a small table under the
// partner's name. Nothing at all without any of the three views.
class ProductDetailsWidget final : public QWidget {
    Q_OBJECT
public:
    ProductDetailsWidget(std::optional<ProductLocalModelV2> product, std::optional<PartnerProductLocalModel> partner,
                         QWidget *parent = nullptr);

    [[nodiscard]] static QList<ProductDataViewEnum> availableViews(const AppAccessLevelEntity &access);
    // None for a missing or blank text, one holding "null", or one that is no number.
    [[nodiscard]] static std::optional<double> getValue(const std::optional<QString> &text);
    // The partner table's cells: the stock as a grouped quantity (0 without one); the price with
    // the product's own currency symbol ("$" without one), or "N/A".
    [[nodiscard]] static QString partnerStockText(const PartnerProductLocalModel &product);
    [[nodiscard]] static QString partnerPriceText(const PartnerProductLocalModel &product);

    [[nodiscard]] QList<ProductDataViewEnum> views() const { return m_views; }
    [[nodiscard]] std::optional<ProductDataViewEnum> selectedView() const { return m_selected; }
    void selectView(ProductDataViewEnum view);
    // The chooser's choice: stored in the settings, and the prices shown.
    void chooseCountryCurrency(int region, int currency);
    [[nodiscard]] bool isNarrow() const { return width() < narrowBelow; }
    [[nodiscard]] QWidget *partnerTable() const { return m_partnerTable; }
    [[nodiscard]] QWidget *chooser() const { return m_chooser; }
    [[nodiscard]] QWidget *selector() const { return m_selector; }
    [[nodiscard]] QWidget *weightSelector() const { return m_weightSelector; }
    // The partner price-list editor last opened from here, while it is open.
    [[nodiscard]] QWidget *partnerEditor() const { return m_partnerEditor; }
    void openPartnerEditor();
    // The partner table's column titles, in order.
    [[nodiscard]] QStringList partnerColumns() const { return m_partnerColumns; }

    static constexpr int narrowBelow = 950;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    QWidget *catalogBlock(const AppAccessLevelEntity &access);
    QWidget *partnerBlock(const AppAccessLevelEntity &access);
    QWidget *viewBody(ProductDataViewEnum view, const AppAccessLevelEntity &access);
    void openEditor();
    QCoro::Task<void> showEditorAndRebuild();

    std::optional<ProductLocalModelV2> m_product;
    std::optional<PartnerProductLocalModel> m_partner;
    QList<ProductDataViewEnum> m_views;
    std::optional<ProductDataViewEnum> m_selected;
    QVBoxLayout *m_column;
    QWidget *m_content = nullptr;
    QWidget *m_partnerTable = nullptr;
    QWidget *m_chooser = nullptr;
    QWidget *m_selector = nullptr;
    QWidget *m_weightSelector = nullptr;
    QPointer<QWidget> m_partnerEditor;
    QStringList m_partnerColumns;
    bool m_builtNarrow = false;
};
