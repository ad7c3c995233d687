#pragma once

#include "core/bindable_field.h"
#include "core/controller.h"
#include "core/controller_registry.h"
#include "core/shared_result.h"
#include "data/models/entities/quote_tool/customer_products_history_entity.h"
#include "data/models/entities/quote_tool/quote_entity.h"
#include "data/models/entities/quote_tool/quote_single_product_model.h"
#include "data/models/entities/quote_tool/quote_tool_enumerations.h"
#include "data/models/remote/customer/customer_details_remote_model.h"
#include "functions/quote_tool/quote_lines_sorting.h"
#include "functions/quote_tool/quote_tool_pricing.h"

#include <QCoroTask>
#include <QDateTime>
#include <QProperty>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

class QuoteToolRemoteRepository;

// The one working quote: its settings, lines, customer and sender branch, and the customer's full
// record. Registered under a tag that changes with every new quote, so dropping it and asking for
// instance() again gives an empty quote. Five reactions tie its fields together, each run inside
// the write that triggers it: the user's price rights reset the price format; a new customer
// applies its defaults; a new ex-works, currency or price format re-prices the lines (the last
// three only while `notify` is on).
class QuoteToolController final : public Controller {
    Q_OBJECT
public:
    QuoteToolController();
    ~QuoteToolController() override;

    // The working quote under the current tag, created on first use.
    static QuoteToolController &instance();
    // The working quote when one is registered.
    [[nodiscard]] static QuoteToolController *current();
    // Drops the working quote (its reactions end) and makes a new tag.
    static void deleteCurrent();
    // "quote_" and the microseconds of its making.
    [[nodiscard]] static QString currentTag();

    void onInit() override;
    void onClose() override;

    VTX_BINDABLE_FIELD(QTQuoteTypeEntity, quoteType, QuoteType)
    VTX_BINDABLE_FIELD(QTExworkEntity, exwork, Exwork)
    VTX_BINDABLE_FIELD(QTCurrencyEntity, currency, Currency)
    VTX_BINDABLE_FIELD(std::optional<double>, percentDiscount, PercentDiscount)
    VTX_BINDABLE_FIELD(std::optional<double>, amountDiscount, AmountDiscount)
    VTX_BINDABLE_FIELD(bool, taxEnabled, TaxEnabled)
    VTX_BINDABLE_FIELD(VTXTaxEntity, tax, Tax)
    VTX_BINDABLE_FIELD(bool, showLocalCurrency, ShowLocalCurrency)
    VTX_BINDABLE_FIELD(std::optional<double>, shippingAmount, ShippingAmount)
    VTX_BINDABLE_FIELD(QString, discountTitle, DiscountTitle)
    VTX_BINDABLE_FIELD(QList<QuoteSingleProductModel>, products, Products)
    VTX_BINDABLE_FIELD(std::optional<CustomerRemoteModel>, customer, Customer)
    VTX_BINDABLE_FIELD(std::optional<FromCompanyBranchRemoteModel>, fromCompany, FromCompany)
    VTX_BINDABLE_FIELD(QDateTime, quoteDate, QuoteDate)
    VTX_BINDABLE_FIELD(std::optional<QTFocusNodesEnum>, focusTarget, FocusTarget)
    VTX_BINDABLE_FIELD(QTGlobalPriceFormatEnum, globalPriceFormat, GlobalPriceFormat)
    VTX_BINDABLE_FIELD(ProductPriceFormatEnum, levelPriceFormat, LevelPriceFormat)
    VTX_BINDABLE_FIELD(std::optional<CustomerDetailsRemoteModel>, customerDetails, CustomerDetails)
    // The customer's price history: none without a customer.
    VTX_BINDABLE_FIELD(std::optional<CustomerProductsHistoryEntity>, productsHistory, ProductsHistory)

    // The totals texts the totals row leaves for the export.
    [[nodiscard]] const std::optional<QString> &taxAmountText() const { return m_taxAmountText; }
    [[nodiscard]] const std::optional<QString> &discountAmountText() const { return m_discountAmountText; }
    [[nodiscard]] const std::optional<QString> &grandTotalText() const { return m_grandTotalText; }
    void setTotalsTexts(std::optional<QString> tax, std::optional<QString> discount, std::optional<QString> grandTotal)
    {
        m_taxAmountText = std::move(tax);
        m_discountAmountText = std::move(discount);
        m_grandTotalText = std::move(grandTotal);
    }
    // Off: ex-works, currency and price-format changes do not re-price.
    bool notify = true;
    // The customer details' request, pending or done; none while no customer is chosen.
    [[nodiscard]] const std::optional<SharedResult<CustomerDetailsRemoteModel>> &customerDetailsFuture() const
    {
        return m_customerDetailsFuture;
    }
    // Drops the customer details' request, so that the next reader loads them again.
    void clearCustomerDetailsFuture() { m_customerDetailsFuture.reset(); }

    // --- Pricing -----------------------------------------------------------------------------
    [[nodiscard]] QuotePriceAccess priceAccess() const;
    [[nodiscard]] QuotePriceFormat priceFormat() const;
    [[nodiscard]] QList<ProductPriceFormatEnum> getLevelPriceList() const;
    void updateGlobalProductPriceFormatIndex(bool force = false);
    // The usable level at the index (the first when outside); nothing without usable levels.
    void updateProductPriceFormat(int index);
    // 0 level, 1 volume; then the default level unforced.
    void updateGlobalPriceFormat(int index);

    // --- Snapshot ----------------------------------------------------------------------------
    // Loads a saved or rebuilt quote; `notify` comes back on 1 s later.
    void importQuoteData(const QuoteEntity &quote, bool notify = true);
    [[nodiscard]] QuoteEntity exportQuoteData() const;

    // --- Sender branch -----------------------------------------------------------------------
    // The branch of the ex-works, once the cached sender branches arrive (only while the quote
    // still has that ex-works).
    void updateFromCompanyWithExworks(const QTExworkEntity &exwork);
    void updateFromCompanyWithExworks(const QTExworkEntity &exwork,
                                      const QList<FromCompanyBranchRemoteModel> &branches);
    // The ex-works of a chosen branch; nothing for a code that is no ex-works.
    void updateExworksWithFromCompany(const QString &branchCode);

    // The customer's full record into customerDetails; a failure clears the cached load, is
    // reported and passed on. A record for a customer no longer on the quote is dropped.
    QCoro::Task<void> loadCustomerDetails(QString customerId);
    // Starts that load and keeps it as customerDetailsFuture (the customer change and Retry).
    void startCustomerDetailsLoad(const QString &customerId);
    // The customer's quotes and orders grouped by product code into productsHistory (none
    // without a customer). A history that arrives after the quote's customer changed is dropped;
    // a failure is kept in the history and told (an app failure as an error notification).
    QCoro::Task<void> loadProductsHistory(std::optional<CustomerRemoteModel> customer);

    // --- Lines from the tables ----------------------------------------------------------------
    // Sorts the lines by the column in its current direction (one publication), flips the
    // column's direction, and tells the bulk editor 200 ms after the last sort.
    void sortProducts(QuoteSortColumn column, const QuoteSortContext &context);
    [[nodiscard]] Sort columnSort(QuoteSortColumn column) const { return m_columnSorts.at(std::size_t(column)); }
    [[nodiscard]] bool isSortSyncPending() const { return m_sortSyncTimer.isActive(); }
    // The dragged line onto the drop target; the bulk editor is told at once.
    void moveProduct(int from, int to);
    // The line at the position replaced by an edit (nothing outside the list).
    void replaceProduct(int position, const QuoteSingleProductModel &line);

    // --- Focus -------------------------------------------------------------------------------
    void handleFromCompanyFocusNodeShortcut() { setFocusTarget(QTFocusNodesEnum::fromCompanyFocusNode); }
    void handleCustomerFocusNodeShortcut() { setFocusTarget(QTFocusNodesEnum::customerFocusNode); }
    void handleCustomerUserFocusNodeShortcut() { setFocusTarget(QTFocusNodesEnum::customerUserFocusNode); }

private:
    std::optional<SharedResult<CustomerDetailsRemoteModel>> m_customerDetailsFuture;
    std::optional<QString> m_taxAmountText;
    std::optional<QString> m_discountAmountText;
    std::optional<QString> m_grandTotalText;
    void applyAccessRule();
    void onCustomerChanged();
    void onPriceFormatChanged();
    void onExworkChanged();
    void onCurrencyChanged();
    void updateCurrencyAndTaxWithExworks(const QTExworkEntity &exwork);
    void updateProductsWithExwrkAndCurrency(const QTCurrencyEntity &currency, const QTExworkEntity &exwork);
    QCoro::Task<void> applyBranchWhenLoaded(QTExworkEntity exwork);
    // Calls visit(the quote record's field, the working quote's property) for each value a saved
    // quote holds one for one, and lines() where the lines come, in the order an import sets them.
    template<class Visit, class Lines>
    static void visitQuoteValues(Visit &&visit, Lines &&lines);

    std::unique_ptr<QuoteToolRemoteRepository> m_repository;
    std::optional<QString> m_lastCustomerCountry;
    std::vector<QPropertyNotifier> m_reactions;
    QuoteColumnSorts m_columnSorts;
    QTimer m_sortSyncTimer;

    QProperty<QTQuoteTypeEntity> m_quoteType;
    QProperty<QTExworkEntity> m_exwork;
    QProperty<QTCurrencyEntity> m_currency;
    QProperty<std::optional<double>> m_percentDiscount;
    QProperty<std::optional<double>> m_amountDiscount;
    QProperty<bool> m_taxEnabled{false};
    QProperty<VTXTaxEntity> m_tax;
    QProperty<bool> m_showLocalCurrency{true};
    QProperty<std::optional<double>> m_shippingAmount;
    QProperty<QString> m_discountTitle;
    QProperty<QList<QuoteSingleProductModel>> m_products;
    QProperty<std::optional<CustomerRemoteModel>> m_customer;
    QProperty<std::optional<FromCompanyBranchRemoteModel>> m_fromCompany;
    QProperty<QDateTime> m_quoteDate;
    QProperty<std::optional<QTFocusNodesEnum>> m_focusTarget;
    QProperty<QTGlobalPriceFormatEnum> m_globalPriceFormat{QTGlobalPriceFormatEnum::level};
    QProperty<ProductPriceFormatEnum> m_levelPriceFormat{ProductPriceFormatEnum::l3};
    QProperty<std::optional<CustomerDetailsRemoteModel>> m_customerDetails;
    // The currency the lines' prices are in: a hand-typed price is converted from it.
    QString m_linesCurrency;
    QProperty<std::optional<CustomerProductsHistoryEntity>> m_productsHistory;
};
