/*
 * Holds the on/off state that shapes the product tables, as observable properties that other code
 * can read, write and bind to. A switch is made of three parts that must agree: a
 * VTX_BINDABLE_FIELD line, a QProperty member and a row in the table that switches() returns. Code
 * that handles one switch uses its own accessors, while code that resets many walks the table.
 * ProductsColumnVisibilityRules works on top of both.
 */
#pragma once

#include "core/bindable_field.h"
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
        // The value that logout and resetColumns write back; it has to match the QProperty default
        // below.
        bool initial;
        // Needs an instance to be called on, as in (this->*member)(), so one static table serves
        // whichever controller is at hand.
        QBindable<bool> (ProductsDataVisibilityController::*member)();
    };
    // Every switch in declared order.
    [[nodiscard]] static const QList<Switch> &switches();

    // Returns filters and columns alike to their initial values, unlike
    // ProductsColumnVisibilityRules::resetColumns, which leaves the eight filters alone.
    void logout() override;

    // The availability switches as they are now, for ProductStockFilters.
    [[nodiscard]] AvailabilitySwitches availabilitySwitches() const;

    // The capitalised argument shows up in the accessor names: ReadyStockFilter goes with
    // bindableReadyStockFilter, which the table points to, and setReadyStockFilter, which
    // setAvailability calls. A rename has to reach both places.
    VTX_BINDABLE_FIELD(bool, readyStockFilter, ReadyStockFilter)
    VTX_BINDABLE_FIELD(bool, lowStockFilter, LowStockFilter)
    VTX_BINDABLE_FIELD(bool, outOfStockFilter, OutOfStockFilter)
    VTX_BINDABLE_FIELD(bool, incomingStockFilter, IncomingStockFilter)
    VTX_BINDABLE_FIELD(bool, exWorksDubai, ExWorksDubai)
    VTX_BINDABLE_FIELD(bool, exWorksShenzhen, ExWorksShenzhen)
    VTX_BINDABLE_FIELD(bool, exWorksDelaware, ExWorksDelaware)
    VTX_BINDABLE_FIELD(bool, exWorksIndia, ExWorksIndia)
    VTX_BINDABLE_FIELD(bool, descriptionColumn, DescriptionColumn)
    VTX_BINDABLE_FIELD(bool, seriesColumn, SeriesColumn)
    VTX_BINDABLE_FIELD(bool, priceColumn, PriceColumn)
    VTX_BINDABLE_FIELD(bool, gplColumn, GplColumn)
    VTX_BINDABLE_FIELD(bool, l1PriceColumn, L1PriceColumn)
    VTX_BINDABLE_FIELD(bool, l2PriceColumn, L2PriceColumn)
    VTX_BINDABLE_FIELD(bool, l3PriceColumn, L3PriceColumn)
    VTX_BINDABLE_FIELD(bool, discountColumn, DiscountColumn)
    VTX_BINDABLE_FIELD(bool, stockColumn, StockColumn)
    VTX_BINDABLE_FIELD(bool, uaeStockColumn, UaeStockColumn)
    VTX_BINDABLE_FIELD(bool, uaeOfficeColumn, UaeOfficeColumn)
    VTX_BINDABLE_FIELD(bool, uaeWarehouseColumn, UaeWarehouseColumn)
    VTX_BINDABLE_FIELD(bool, uaeIncomingColumn, UaeIncomingColumn)
    VTX_BINDABLE_FIELD(bool, chinaStockColumn, ChinaStockColumn)
    VTX_BINDABLE_FIELD(bool, chinaIncomingColumn, ChinaIncomingColumn)
    VTX_BINDABLE_FIELD(bool, usaStockColumn, UsaStockColumn)
    VTX_BINDABLE_FIELD(bool, usaIncomingColumn, UsaIncomingColumn)
    VTX_BINDABLE_FIELD(bool, indiaStockColumn, IndiaStockColumn)
    VTX_BINDABLE_FIELD(bool, indiaIncomingColumn, IndiaIncomingColumn)
    VTX_BINDABLE_FIELD(bool, totalStockColumn, TotalStockColumn)
    VTX_BINDABLE_FIELD(bool, minStockColumn, MinStockColumn)
    VTX_BINDABLE_FIELD(bool, stockColorColumn, StockColorColumn)
    VTX_BINDABLE_FIELD(bool, uaeStockColorColumn, UaeStockColorColumn)
    VTX_BINDABLE_FIELD(bool, uaeIncomingColorColumn, UaeIncomingColorColumn)
    VTX_BINDABLE_FIELD(bool, chinaStockColorColumn, ChinaStockColorColumn)
    VTX_BINDABLE_FIELD(bool, chinaIncomingColorColumn, ChinaIncomingColorColumn)
    VTX_BINDABLE_FIELD(bool, indiaStockColorColumn, IndiaStockColorColumn)
    VTX_BINDABLE_FIELD(bool, indiaIncomingColorColumn, IndiaIncomingColorColumn)
    VTX_BINDABLE_FIELD(bool, totalStockColorColumn, TotalStockColorColumn)
    VTX_BINDABLE_FIELD(bool, cartonColumn, CartonColumn)

private:
    QProperty<bool> m_readyStockFilter{false};
    QProperty<bool> m_lowStockFilter{false};
    QProperty<bool> m_outOfStockFilter{false};
    QProperty<bool> m_incomingStockFilter{false};
    // ProductsColumnVisibilityRules::setExWorks leaves at most one of these four on; writing one
    // directly bypasses that.
    QProperty<bool> m_exWorksDubai{false};
    QProperty<bool> m_exWorksShenzhen{false};
    QProperty<bool> m_exWorksDelaware{false};
    QProperty<bool> m_exWorksIndia{false};
    QProperty<bool> m_descriptionColumn{true};
    QProperty<bool> m_seriesColumn{true};
    // Parent of the GPL, L1 to L3 and discount columns. It is stored, not computed on reading, so
    // while its children are mixed it keeps the value it last had.
    QProperty<bool> m_priceColumn{true};
    QProperty<bool> m_gplColumn{true};
    QProperty<bool> m_l1PriceColumn{true};
    QProperty<bool> m_l2PriceColumn{true};
    QProperty<bool> m_l3PriceColumn{true};
    QProperty<bool> m_discountColumn{true};
    // setStockParent passes its value on to the permitted columns from here down to
    // m_minStockColumn.
    QProperty<bool> m_stockColumn{true};
    QProperty<bool> m_uaeStockColumn{true};
    QProperty<bool> m_uaeOfficeColumn{true};
    QProperty<bool> m_uaeWarehouseColumn{true};
    QProperty<bool> m_uaeIncomingColumn{true};
    QProperty<bool> m_chinaStockColumn{true};
    QProperty<bool> m_chinaIncomingColumn{true};
    // The USA pair starts off, unlike the other columns. It changes with setStockParent but has no
    // say in what the parent becomes.
    QProperty<bool> m_usaStockColumn{false};
    QProperty<bool> m_usaIncomingColumn{false};
    QProperty<bool> m_indiaStockColumn{true};
    QProperty<bool> m_indiaIncomingColumn{true};
    QProperty<bool> m_totalStockColumn{true};
    QProperty<bool> m_minStockColumn{true};
    // Parent of the seven colour columns below; the rules do not tie it to m_stockColumn.
    QProperty<bool> m_stockColorColumn{true};
    QProperty<bool> m_uaeStockColorColumn{true};
    QProperty<bool> m_uaeIncomingColorColumn{true};
    QProperty<bool> m_chinaStockColorColumn{true};
    QProperty<bool> m_chinaIncomingColorColumn{true};
    QProperty<bool> m_indiaStockColorColumn{true};
    QProperty<bool> m_indiaIncomingColorColumn{true};
    QProperty<bool> m_totalStockColorColumn{true};
    // Like the description and series columns, it belongs to no family: no parent setter touches
    // it, and resetColumns turns it on again.
    QProperty<bool> m_cartonColumn{true};
};
