#pragma once

#include "core/bindable_field.h"
#include "core/controller.h"
#include "core/controller_registry.h"
#include "core/shared_result.h"
#include "data/models/entities/quote_tool/quote_tool_enumerations.h"
#include "data/models/entities/quote_tool/quote_tool_fixed_tables.h"
#include "data/models/remote/customer/customer_remote_model.h"
#include "data/models/remote/customer/customer_user_remote_model.h"
#include "data/models/remote/quote_tool/from_company_branch_remote_model.h"
#include "data/models/remote/quote_tool/quote_tool_currency_remote_model.h"
#include "data/repositories/remote/quote_tool/quote_tool_remote_repository.h"

#include <QCoroTask>
#include <QProperty>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

struct FromCompanyBranchParamsModel;
struct QuoteToolCheckCustomerCompanyNameValidationParamsModel;
struct QuoteToolCheckCustomerPrimaryEmailValidationParamsModel;
struct QuoteToolCustomerUserSaveParamsModel;
struct QuoteToolExportDownloadFileParamsModel;
struct QuoteToolExportParamsModel;
struct QuoteToolMultiCustomersParamsModel;
struct QuoteToolMultiCustomersValidationParamsModel;
struct QuoteToolSaveCustomerParamsModel;

// The process-wide companion of the working quote: what belongs to the quote tool as a whole
// (the saved quote's number, the table view, request flags for the customer block, cached
// server results) and the contact-person actions. Requests go out in the name of the current
// session.
class QuoteToolManagerController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(QuoteToolManagerController)
public:
    using CustomersFuture = SharedResult<QList<CustomerRemoteModel>>;
    using FromCompanyFuture = SharedResult<QuoteToolFromCompaniesResult>;
    using LocalCurrencyFuture = SharedResult<QuoteToolCurrencyRemoteModel>;
    // Opens the contact-person form for the person (none: a new one) and gives whether it was
    // saved into the working quote's list. Set by the quote tool's screens.
    using CustomerUserFormOpener = std::function<QCoro::Task<bool>(std::optional<CustomerUserRemoteModel>)>;

    QuoteToolManagerController();
    ~QuoteToolManagerController() override;

    // The sign-out reset; the customer and sender-branch caches go 2 s later.
    void logout() override;

    // --- Fixed tables ------------------------------------------------------------------------
    [[nodiscard]] static const QList<QTExworkEntity> &exworksList() { return QuoteToolFixedTables::exworksList(); }
    [[nodiscard]] static const QList<QTCurrencyEntity> &currenciesList()
    {
        return QuoteToolFixedTables::currenciesList();
    }
    [[nodiscard]] static const QList<QTQuoteTypeEntity> &quoteTypeList()
    {
        return QuoteToolFixedTables::quoteTypeList();
    }
    [[nodiscard]] static const QStringList &currenciesSuggestions()
    {
        return QuoteToolFixedTables::currenciesSuggestions();
    }
    // The carton quantity of the catalog product when above 0, else 10.
    [[nodiscard]] static qint64 getQTDefaultQuantity(const QString &modelId);
    // Microseconds since the epoch, as digits: the id of a contact person not yet saved.
    [[nodiscard]] static QString generateCustomerUserTmpId();

    // --- State -------------------------------------------------------------------------------
    [[nodiscard]] std::optional<QString> quoteNumber() const { return m_quoteNumber; }
    void setQuoteNumber(std::optional<QString> number) { m_quoteNumber = std::move(number); }

    VTX_BINDABLE_FIELD(bool, isReloading, IsReloading)
    VTX_BINDABLE_FIELD(bool, productsEditorRefresh, ProductsEditorRefresh)
    VTX_BINDABLE_FIELD(bool, openAddCustomerForm, OpenAddCustomerForm)
    VTX_BINDABLE_FIELD(bool, openEditCustomerForm, OpenEditCustomerForm)
    VTX_BINDABLE_FIELD(bool, openAddBulkCustomersForm, OpenAddBulkCustomersForm)
    VTX_BINDABLE_FIELD(bool, openCustomerUsersMoreActions, OpenCustomerUsersMoreActions)
    VTX_BINDABLE_FIELD(bool, quoteImported, QuoteImported)
    VTX_BINDABLE_FIELD(QTProductDataTableEnum, productsDataTable, ProductsDataTable)
    VTX_BINDABLE_FIELD(bool, showStockQuantity, ShowStockQuantity)
    VTX_BINDABLE_FIELD(int, localCurrencyRetry, LocalCurrencyRetry)
    // Flips the flag the bulk editor listens to.
    void flipProductsEditorRefresh() { m_productsEditorRefresh = !m_productsEditorRefresh.value(); }
    void flipQuoteImported() { m_quoteImported = !m_quoteImported.value(); }

    // Cached loads; their users start them when missing and replace them.
    [[nodiscard]] const std::optional<CustomersFuture> &customersFuture() const { return m_customersFuture; }
    void setCustomersFuture(std::optional<CustomersFuture> value) { m_customersFuture = std::move(value); }
    // The sender companies' request, pending or done; none before the first reader.
    [[nodiscard]] const std::optional<FromCompanyFuture> &fromCompanyFuture() const { return m_fromCompanyFuture; }
    // Drops the sender companies' request, so that the next reader loads them again.
    void clearFromCompanyFuture() { m_fromCompanyFuture.reset(); }
    [[nodiscard]] const std::optional<LocalCurrencyFuture> &localCurrencyFuture() const
    {
        return m_localCurrencyFuture;
    }
    void setLocalCurrencyFuture(std::optional<LocalCurrencyFuture> value) { m_localCurrencyFuture = std::move(value); }
    [[nodiscard]] const QList<FromCompanyParentRemoteModel> &parentCompanies() const { return m_parentCompanies; }

    // --- Server calls ------------------------------------------------------------------------
    // The sender branches of the signed-in user; keeps the parent companies. Failures are
    // reported while signed in and passed on.
    QCoro::Task<QList<FromCompanyBranchRemoteModel>> loadFromCompany();
    // The exchange rates of a country (sent lower-cased); failures reported and passed on.
    QCoro::Task<QuoteToolCurrencyRemoteModel> loadLocalCurrency(QString country);
    // Customers and partners of the signed-in user, optionally searched.
    QCoro::Task<QList<CustomerRemoteModel>> loadCustomerAndPartners(std::optional<QString> search = std::nullopt);
    // The cached loads, started when missing.
    [[nodiscard]] FromCompanyFuture fromCompanies();
    [[nodiscard]] CustomersFuture customers();
    // A new search that replaces the cached customers (the search text trimmed; none when empty).
    [[nodiscard]] CustomersFuture searchCustomers(const QString &search);
    [[nodiscard]] LocalCurrencyFuture localCurrencyOf(const QString &country);
    // Replaces the rates request by a new one for the country (trimmed); after the next frame
    // `localCurrencyRetry` grows by one, so every view waits for the new request.
    void retryLocalCurrency(const QString &country);
    // The same, only when the request there is has failed (a page reload); false when it has not.
    bool renewFailedLocalCurrency(const QString &country);

    QCoro::Task<QuoteToolCompanyNameCheckResult>
    checkCustomerCompanyNameValidation(QuoteToolCheckCustomerCompanyNameValidationParamsModel params);
    QCoro::Task<QuoteToolPrimaryEmailCheckResult>
    checkCustomerPrimaryEmailValidation(QuoteToolCheckCustomerPrimaryEmailValidationParamsModel params);
    // A customer's full record for a form of its own; the working quote is left alone.
    QCoro::Task<CustomerDetailsRemoteModel> fetchCustomerDetails(QString customerId);
    QCoro::Task<CustomerRemoteModel> updateCustomerDetails(QuoteToolSaveCustomerParamsModel params);
    QCoro::Task<CustomerUserRemoteModel> saveCustomerUser(QuoteToolCustomerUserSaveParamsModel params);
    // Reported and passed on.
    QCoro::Task<void> deleteCustomerUser(QString customerUserId);
    QCoro::Task<QList<QuoteToolSingleCustomerValidationRemoteModel>>
    checkMultiCustomersValidation(QuoteToolMultiCustomersValidationParamsModel params);
    // The new customers' ids, in row order, as far as the back-end names them.
    QCoro::Task<QStringList> saveMultiCustomers(QuoteToolMultiCustomersParamsModel params);
    QCoro::Task<void> saveFromCompany(FromCompanyBranchParamsModel params);
    QCoro::Task<QuoteResponseRemoteModel> getQuoteDownloadFile(QuoteToolExportDownloadFileParamsModel params);
    QCoro::Task<QuoteResponseRemoteModel> getQuoteProduct(QuoteToolExportParamsModel params);

    // --- Contact persons of the working quote's customer --------------------------------------
    // Deletes the active contact person: a saved one at the server first (the list changes only
    // when the server agreed; on failure it stays and the error is shown), then the next person
    // becomes active and is saved in the signed-in user's name.
    QCoro::Task<void> handleDeleteCustomerUser();
    // Opens the form for the active person and saves what it changed.
    QCoro::Task<void> handleEditCustomerUser();
    // Opens the empty form and saves every new person.
    QCoro::Task<void> handleAddCustomerUser();
    void setCustomerUserFormOpener(CustomerUserFormOpener opener) { m_formOpener = std::move(opener); }

    // Writes the list into the working quote's customer details, when there are details.
    static void updateUsers(const QList<CustomerUserRemoteModel> &users);

Q_SIGNALS:
    void isReloadingChanged();

private:
    std::optional<LocalCurrencyFuture> m_localCurrencyFuture;
    std::optional<FromCompanyFuture> m_fromCompanyFuture;
    std::optional<CustomersFuture> m_customersFuture;
    QCoro::Task<void> saveUsersMatching(std::function<bool(const CustomerUserRemoteModel &)> which);

    std::unique_ptr<QuoteToolRemoteRepository> m_repository;
    std::optional<QString> m_quoteNumber;
    QList<FromCompanyParentRemoteModel> m_parentCompanies;
    CustomerUserFormOpener m_formOpener;
    QTimer m_cacheClearTimer;

    Q_OBJECT_BINDABLE_PROPERTY(QuoteToolManagerController, bool, m_isReloading,
                               &QuoteToolManagerController::isReloadingChanged)
    QProperty<bool> m_productsEditorRefresh{false};
    QProperty<bool> m_openAddCustomerForm{false};
    QProperty<bool> m_openEditCustomerForm{false};
    QProperty<bool> m_openAddBulkCustomersForm{false};
    QProperty<bool> m_openCustomerUsersMoreActions{false};
    QProperty<bool> m_quoteImported{false};
    QProperty<QTProductDataTableEnum> m_productsDataTable{QTProductDataTableEnum::price};
    QProperty<bool> m_showStockQuantity{false};
    QProperty<int> m_localCurrencyRetry{1};
};
