/*
 * Lets callers fetch, check and save companies, customers, their users, currency rates and quote
 * files through awaitable tasks. Every method takes its input by value and returns a task, and the
 * result is read by awaiting that task. Models that come back are included here, while the
 * parameter models are only named. The two single-customer checks have their own result types, and
 * the check of several customers gives a list of validation models.
 */
#pragma once

#include "data/models/remote/customer/customer_details_remote_model.h"
#include "data/models/remote/customer/customer_remote_model.h"
#include "data/models/remote/customer/customer_user_remote_model.h"
#include "data/models/remote/quote_tool/from_company_branch_remote_model.h"
#include "data/models/remote/quote_tool/quote_response_remote_model.h"
#include "data/models/remote/quote_tool/quote_tool_customer_check_results.h"
#include "data/models/remote/quote_tool/quote_tool_currency_remote_model.h"
#include "data/models/remote/quote_tool/quote_tool_single_customer_validation_remote_model.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <optional>

// Names are enough here because a function may be declared with an incomplete parameter type. Code
// that calls or defines one of these methods has to include the full struct.
struct FromCompanyBranchParamsModel;
struct OrderMatrixGetPartnersAndCustomersParamsModel;
struct QuoteToolCheckCustomerCompanyNameValidationParamsModel;
struct QuoteToolCheckCustomerPrimaryEmailValidationParamsModel;
struct QuoteToolCurrencyParamsModel;
struct QuoteToolCustomerUserSaveParamsModel;
struct QuoteToolExportDownloadFileParamsModel;
struct QuoteToolExportParamsModel;
struct QuoteToolFromCompanyParamsModel;
struct QuoteToolMultiCustomersParamsModel;
struct QuoteToolMultiCustomersValidationParamsModel;
struct QuoteToolSaveCustomerParamsModel;

// Carries both lists in one value, since a task yields a single result.
struct QuoteToolFromCompaniesResult {
    QList<FromCompanyBranchRemoteModel> branchesList;
    QList<FromCompanyParentRemoteModel> parentCompanyList;
};

// The quote tool's and the customer forms' back-end calls. Signed-in requests; no state.
// "status" is tested as a whole text: "1" succeeds, "0" refuses. Refusals that the customer
// forms tell apart carry an empty message and the codes -1 (company name taken) and -2 (e-mail
// taken).
class QuoteToolRemoteRepository final {
public:
    // Parameters are taken by value so that a coroutine body owns them across its suspensions; a
    // reference to a caller's temporary could dangle by the time the body resumes.
    QCoro::Task<QuoteToolFromCompaniesResult> getFromCompanies(QuoteToolFromCompanyParamsModel params);
    QCoro::Task<QuoteToolCurrencyRemoteModel> getCountryCurrencyRate(QuoteToolCurrencyParamsModel params);
    QCoro::Task<QList<CustomerRemoteModel>>
    getAMPartnersAndCustomer(OrderMatrixGetPartnersAndCustomersParamsModel params);
    QCoro::Task<CustomerDetailsRemoteModel> getCustomerDetails(QString customerId);
    QCoro::Task<QuoteToolCompanyNameCheckResult>
    checkCustomerCompanyNameValidation(QuoteToolCheckCustomerCompanyNameValidationParamsModel params);
    QCoro::Task<QuoteToolPrimaryEmailCheckResult>
    checkCustomerPrimaryEmailValidation(QuoteToolCheckCustomerPrimaryEmailValidationParamsModel params);
    QCoro::Task<CustomerRemoteModel> updateCustomer(QuoteToolSaveCustomerParamsModel params);
    QCoro::Task<CustomerUserRemoteModel> saveCustomerUser(QuoteToolCustomerUserSaveParamsModel params);
    QCoro::Task<QString> deleteCustomerUser(QString customerUserId);
    QCoro::Task<QList<QuoteToolSingleCustomerValidationRemoteModel>>
    checkMultiCustomersValidation(QuoteToolMultiCustomersValidationParamsModel params);
    // The new customers' ids, in row order, as far as the reply names them.
    QCoro::Task<QStringList> saveMultiCustomers(QuoteToolMultiCustomersParamsModel params);
    // The task carries no value, so a caller can tell success from failure only by whether
    // awaiting it throws.
    QCoro::Task<void> saveFromCompany(FromCompanyBranchParamsModel params);
    QCoro::Task<QuoteResponseRemoteModel> getQuoteDownloadFile(QuoteToolExportDownloadFileParamsModel params);
    QCoro::Task<QuoteResponseRemoteModel> getQuoteProduct(QuoteToolExportParamsModel params);
};
