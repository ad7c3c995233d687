#pragma once

#include "core/controller_registry.h"
#include "functions/product_stock_filters.h"

#include <QList>
#include <QProperty>

// The switches that shape the product tables: shown columns and the availability and ex-works
// filters. Values only: which switches exclude each other, and which a user may see, is the
// panels' business. In memory only; sign-out restores the initial values.
class ProductsDataVisibilityController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(ProductsDataVisibilityController)
public:
    // One switch: its name, its initial value and the member giving its bindable.
    struct Switch {
        const char *name;
        bool initial;
        QBindable<bool> (ProductsDataVisibilityController::*member)();
    };
    // Every switch in declared order.
    [[nodiscard]] static const QList<Switch> &switches();

    void logout() override;

    // The availability switches as they are now, for ProductStockFilters.
    [[nodiscard]] AvailabilitySwitches availabilitySwitches() const;

    [[nodiscard]] bool readyStockFilter() const { return m_readyStockFilter.value(); }
    [[nodiscard]] QBindable<bool> bindableReadyStockFilter() { return &m_readyStockFilter; }
    void setReadyStockFilter(bool value) { m_readyStockFilter = value; }
    [[nodiscard]] bool lowStockFilter() const { return m_lowStockFilter.value(); }
    [[nodiscard]] QBindable<bool> bindableLowStockFilter() { return &m_lowStockFilter; }
    void setLowStockFilter(bool value) { m_lowStockFilter = value; }
    [[nodiscard]] bool outOfStockFilter() const { return m_outOfStockFilter.value(); }
    [[nodiscard]] QBindable<bool> bindableOutOfStockFilter() { return &m_outOfStockFilter; }
    void setOutOfStockFilter(bool value) { m_outOfStockFilter = value; }
    [[nodiscard]] bool incomingStockFilter() const { return m_incomingStockFilter.value(); }
    [[nodiscard]] QBindable<bool> bindableIncomingStockFilter() { return &m_incomingStockFilter; }
    void setIncomingStockFilter(bool value) { m_incomingStockFilter = value; }
    [[nodiscard]] bool exWorksDubai() const { return m_exWorksDubai.value(); }
    [[nodiscard]] QBindable<bool> bindableExWorksDubai() { return &m_exWorksDubai; }
    void setExWorksDubai(bool value) { m_exWorksDubai = value; }
    [[nodiscard]] bool exWorksShenzhen() const { return m_exWorksShenzhen.value(); }
    [[nodiscard]] QBindable<bool> bindableExWorksShenzhen() { return &m_exWorksShenzhen; }
    void setExWorksShenzhen(bool value) { m_exWorksShenzhen = value; }
    [[nodiscard]] bool exWorksDelaware() const { return m_exWorksDelaware.value(); }
    [[nodiscard]] QBindable<bool> bindableExWorksDelaware() { return &m_exWorksDelaware; }
    void setExWorksDelaware(bool value) { m_exWorksDelaware = value; }
    [[nodiscard]] bool exWorksIndia() const { return m_exWorksIndia.value(); }
    [[nodiscard]] QBindable<bool> bindableExWorksIndia() { return &m_exWorksIndia; }
    void setExWorksIndia(bool value) { m_exWorksIndia = value; }
    [[nodiscard]] bool descriptionColumn() const { return m_descriptionColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableDescriptionColumn() { return &m_descriptionColumn; }
    void setDescriptionColumn(bool value) { m_descriptionColumn = value; }
    [[nodiscard]] bool seriesColumn() const { return m_seriesColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableSeriesColumn() { return &m_seriesColumn; }
    void setSeriesColumn(bool value) { m_seriesColumn = value; }
    [[nodiscard]] bool priceColumn() const { return m_priceColumn.value(); }
    [[nodiscard]] QBindable<bool> bindablePriceColumn() { return &m_priceColumn; }
    void setPriceColumn(bool value) { m_priceColumn = value; }
    [[nodiscard]] bool gplColumn() const { return m_gplColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableGplColumn() { return &m_gplColumn; }
    void setGplColumn(bool value) { m_gplColumn = value; }
    [[nodiscard]] bool l1PriceColumn() const { return m_l1PriceColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableL1PriceColumn() { return &m_l1PriceColumn; }
    void setL1PriceColumn(bool value) { m_l1PriceColumn = value; }
    [[nodiscard]] bool l2PriceColumn() const { return m_l2PriceColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableL2PriceColumn() { return &m_l2PriceColumn; }
    void setL2PriceColumn(bool value) { m_l2PriceColumn = value; }
    [[nodiscard]] bool l3PriceColumn() const { return m_l3PriceColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableL3PriceColumn() { return &m_l3PriceColumn; }
    void setL3PriceColumn(bool value) { m_l3PriceColumn = value; }
    [[nodiscard]] bool discountColumn() const { return m_discountColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableDiscountColumn() { return &m_discountColumn; }
    void setDiscountColumn(bool value) { m_discountColumn = value; }
    [[nodiscard]] bool stockColumn() const { return m_stockColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableStockColumn() { return &m_stockColumn; }
    void setStockColumn(bool value) { m_stockColumn = value; }
    [[nodiscard]] bool uaeStockColumn() const { return m_uaeStockColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableUaeStockColumn() { return &m_uaeStockColumn; }
    void setUaeStockColumn(bool value) { m_uaeStockColumn = value; }
    [[nodiscard]] bool uaeOfficeColumn() const { return m_uaeOfficeColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableUaeOfficeColumn() { return &m_uaeOfficeColumn; }
    void setUaeOfficeColumn(bool value) { m_uaeOfficeColumn = value; }
    [[nodiscard]] bool uaeWarehouseColumn() const { return m_uaeWarehouseColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableUaeWarehouseColumn() { return &m_uaeWarehouseColumn; }
    void setUaeWarehouseColumn(bool value) { m_uaeWarehouseColumn = value; }
    [[nodiscard]] bool uaeIncomingColumn() const { return m_uaeIncomingColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableUaeIncomingColumn() { return &m_uaeIncomingColumn; }
    void setUaeIncomingColumn(bool value) { m_uaeIncomingColumn = value; }
    [[nodiscard]] bool chinaStockColumn() const { return m_chinaStockColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableChinaStockColumn() { return &m_chinaStockColumn; }
    void setChinaStockColumn(bool value) { m_chinaStockColumn = value; }
    [[nodiscard]] bool chinaIncomingColumn() const { return m_chinaIncomingColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableChinaIncomingColumn() { return &m_chinaIncomingColumn; }
    void setChinaIncomingColumn(bool value) { m_chinaIncomingColumn = value; }
    [[nodiscard]] bool usaStockColumn() const { return m_usaStockColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableUsaStockColumn() { return &m_usaStockColumn; }
    void setUsaStockColumn(bool value) { m_usaStockColumn = value; }
    [[nodiscard]] bool usaIncomingColumn() const { return m_usaIncomingColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableUsaIncomingColumn() { return &m_usaIncomingColumn; }
    void setUsaIncomingColumn(bool value) { m_usaIncomingColumn = value; }
    [[nodiscard]] bool indiaStockColumn() const { return m_indiaStockColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableIndiaStockColumn() { return &m_indiaStockColumn; }
    void setIndiaStockColumn(bool value) { m_indiaStockColumn = value; }
    [[nodiscard]] bool indiaIncomingColumn() const { return m_indiaIncomingColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableIndiaIncomingColumn() { return &m_indiaIncomingColumn; }
    void setIndiaIncomingColumn(bool value) { m_indiaIncomingColumn = value; }
    [[nodiscard]] bool totalStockColumn() const { return m_totalStockColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableTotalStockColumn() { return &m_totalStockColumn; }
    void setTotalStockColumn(bool value) { m_totalStockColumn = value; }
    [[nodiscard]] bool minStockColumn() const { return m_minStockColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableMinStockColumn() { return &m_minStockColumn; }
    void setMinStockColumn(bool value) { m_minStockColumn = value; }
    [[nodiscard]] bool stockColorColumn() const { return m_stockColorColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableStockColorColumn() { return &m_stockColorColumn; }
    void setStockColorColumn(bool value) { m_stockColorColumn = value; }
    [[nodiscard]] bool uaeStockColorColumn() const { return m_uaeStockColorColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableUaeStockColorColumn() { return &m_uaeStockColorColumn; }
    void setUaeStockColorColumn(bool value) { m_uaeStockColorColumn = value; }
    [[nodiscard]] bool uaeIncomingColorColumn() const { return m_uaeIncomingColorColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableUaeIncomingColorColumn() { return &m_uaeIncomingColorColumn; }
    void setUaeIncomingColorColumn(bool value) { m_uaeIncomingColorColumn = value; }
    [[nodiscard]] bool chinaStockColorColumn() const { return m_chinaStockColorColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableChinaStockColorColumn() { return &m_chinaStockColorColumn; }
    void setChinaStockColorColumn(bool value) { m_chinaStockColorColumn = value; }
    [[nodiscard]] bool chinaIncomingColorColumn() const { return m_chinaIncomingColorColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableChinaIncomingColorColumn() { return &m_chinaIncomingColorColumn; }
    void setChinaIncomingColorColumn(bool value) { m_chinaIncomingColorColumn = value; }
    [[nodiscard]] bool indiaStockColorColumn() const { return m_indiaStockColorColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableIndiaStockColorColumn() { return &m_indiaStockColorColumn; }
    void setIndiaStockColorColumn(bool value) { m_indiaStockColorColumn = value; }
    [[nodiscard]] bool indiaIncomingColorColumn() const { return m_indiaIncomingColorColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableIndiaIncomingColorColumn() { return &m_indiaIncomingColorColumn; }
    void setIndiaIncomingColorColumn(bool value) { m_indiaIncomingColorColumn = value; }
    [[nodiscard]] bool totalStockColorColumn() const { return m_totalStockColorColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableTotalStockColorColumn() { return &m_totalStockColorColumn; }
    void setTotalStockColorColumn(bool value) { m_totalStockColorColumn = value; }
    [[nodiscard]] bool cartonColumn() const { return m_cartonColumn.value(); }
    [[nodiscard]] QBindable<bool> bindableCartonColumn() { return &m_cartonColumn; }
    void setCartonColumn(bool value) { m_cartonColumn = value; }

private:
    QProperty<bool> m_readyStockFilter{false};
    QProperty<bool> m_lowStockFilter{false};
    QProperty<bool> m_outOfStockFilter{false};
    QProperty<bool> m_incomingStockFilter{false};
    QProperty<bool> m_exWorksDubai{false};
    QProperty<bool> m_exWorksShenzhen{false};
    QProperty<bool> m_exWorksDelaware{false};
    QProperty<bool> m_exWorksIndia{false};
    QProperty<bool> m_descriptionColumn{true};
    QProperty<bool> m_seriesColumn{true};
    QProperty<bool> m_priceColumn{true};
    QProperty<bool> m_gplColumn{true};
    QProperty<bool> m_l1PriceColumn{true};
    QProperty<bool> m_l2PriceColumn{true};
    QProperty<bool> m_l3PriceColumn{true};
    QProperty<bool> m_discountColumn{true};
    QProperty<bool> m_stockColumn{true};
    QProperty<bool> m_uaeStockColumn{true};
    QProperty<bool> m_uaeOfficeColumn{true};
    QProperty<bool> m_uaeWarehouseColumn{true};
    QProperty<bool> m_uaeIncomingColumn{true};
    QProperty<bool> m_chinaStockColumn{true};
    QProperty<bool> m_chinaIncomingColumn{true};
    QProperty<bool> m_usaStockColumn{false};
    QProperty<bool> m_usaIncomingColumn{false};
    QProperty<bool> m_indiaStockColumn{true};
    QProperty<bool> m_indiaIncomingColumn{true};
    QProperty<bool> m_totalStockColumn{true};
    QProperty<bool> m_minStockColumn{true};
    QProperty<bool> m_stockColorColumn{true};
    QProperty<bool> m_uaeStockColorColumn{true};
    QProperty<bool> m_uaeIncomingColorColumn{true};
    QProperty<bool> m_chinaStockColorColumn{true};
    QProperty<bool> m_chinaIncomingColorColumn{true};
    QProperty<bool> m_indiaStockColorColumn{true};
    QProperty<bool> m_indiaIncomingColorColumn{true};
    QProperty<bool> m_totalStockColorColumn{true};
    QProperty<bool> m_cartonColumn{true};
};
