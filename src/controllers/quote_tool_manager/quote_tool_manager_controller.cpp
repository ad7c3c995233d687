/*
 * Backs the quote tool with shared server results, forwarded repository calls and the actions on
 * the contact persons of the working quote's customer. Sender branches and customers load through
 * a stored shared request that later readers get again, until it is replaced, cleared or dropped
 * by the timer that sign-out starts. The contact-person actions read the customer from the current
 * QuoteToolController, wait for the server or a form, and write the changed list back through
 * updateUsers. Since the quote or its customer can change during a wait, they compare the customer
 * id again before they write.
 */
#include "quote_tool_manager_controller.h"

#include "controllers/auth_controller.h"
#include "controllers/products_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "core/app_exception.h"
#include "core/report_unless_shown.h"
#include "core/session.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/params/order_matrix_params_models.h"
#include "data/models/remote/params/quote_tool_params_models.h"
#include "functions/quote_tool/quote_tool_pricing.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"

#include <QDateTime>
#include <QPointer>

#include <chrono>

namespace {

constexpr auto kLibrary = "quote tool";
constexpr std::chrono::seconds kCacheClearDelay{2};

// Every failure here goes on to a screen that shows it: a server refusal is that screen's to show in
// its own words; anything else also goes to the global handler.
void report(std::exception_ptr error, const char *context)
{
    reportUnlessShown(std::move(error), QString::fromLatin1(kLibrary), QString::fromLatin1(context));
}

void showError(const QString &message)
{
    showNotification(NotificationModel(NotificationType::error, {.body = message}));
}

// An AppException's message, else the fallback (the failure reported first).
void showFailure(std::exception_ptr error, const QString &fallback, bool reportOthers, const char *context)
{
    // Rethrowing is the way to learn the type behind an exception_ptr. An AppException is shown in
    // its own words and is not reported, even with reportOthers set; anything else falls through
    // to the fallback text.
    try {
        std::rethrow_exception(error);
    } catch (const AppException &failure) {
        showError(failure.message());
        return;
    } catch (...) {
    }
    if (reportOthers)
        report(error, context);
    showError(fallback);
}

// The first active person wins if several are marked. An empty list and a list without an active
// person both give -1, which callers must check before they use at().
qsizetype activeIndex(const QList<CustomerUserRemoteModel> &users)
{
    for (qsizetype i = 0; i < users.size(); ++i)
        if (users.at(i).isActive)
            return i;
    return -1;
}

} // namespace

QuoteToolManagerController::QuoteToolManagerController() : m_repository(std::make_unique<QuoteToolRemoteRepository>())
{
    // Without single shot the caches would be dropped again every two seconds after the first
    // sign-out.
    m_cacheClearTimer.setSingleShot(true);
    m_cacheClearTimer.setInterval(kCacheClearDelay);
    connect(&m_cacheClearTimer, &QTimer::timeout, this, [this] {
        m_customersFuture.reset();
        m_fromCompanyFuture.reset();
    });
}

QuoteToolManagerController::~QuoteToolManagerController() = default;

void QuoteToolManagerController::logout()
{
    // The working quote goes together with its number and the view flags, so the next sign-in
    // starts from the same defaults as the header's initial values.
    QuoteToolController::deleteCurrent();
    m_parentCompanies.clear();
    m_quoteNumber.reset();
    m_isReloading = false;
    m_openAddCustomerForm = false;
    m_openEditCustomerForm = false;
    m_openAddBulkCustomersForm = false;
    m_openCustomerUsersMoreActions = false;
    m_quoteImported = false;
    m_productsDataTable = QTProductDataTableEnum::price;
    m_showStockQuantity = false;
    // Starting a running timer begins its delay anew: with sign-outs at 0 s and 1.5 s the caches
    // are dropped once, at 3.5 s.
    m_cacheClearTimer.start();
    m_localCurrencyRetry = 1;
}

qint64 QuoteToolManagerController::getQTDefaultQuantity(const QString &modelId)
{
    // An id the catalog lacks is not caught here; it reaches defaultQuantity as the default entry
    // that value() gives.
    return QuoteToolPricing::defaultQuantity(ProductsController::instance().products().value(modelId));
}

// One second after the epoch would give "1000000". The id goes into tmpId while the person has no
// server id, and that pair is what handleAddCustomerUser looks for when it saves.
QString QuoteToolManagerController::generateCustomerUserTmpId()
{
    return QString::number(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}

// --- Server calls -----------------------------------------------------------------------------

QCoro::Task<QList<FromCompanyBranchRemoteModel>> QuoteToolManagerController::loadFromCompany()
{
    // Goes through the stored request, so a caller that comes while one is pending waits for that
    // one instead of sending a second.
    const FromCompanyFuture future = fromCompanies();
    const QuoteToolFromCompaniesResult result = co_await future.wait();
    co_return result.branchesList;
}

// Whatever request is stored is handed out, also one that has failed; a new attempt needs
// clearFromCompanyFuture() or the sign-out timer first.
QuoteToolManagerController::FromCompanyFuture QuoteToolManagerController::fromCompanies()
{
    if (m_fromCompanyFuture)
        return *m_fromCompanyFuture;
    QPointer<QuoteToolManagerController> self(this);
    FromCompanyFuture::Body body = [self]() -> QCoro::Task<QuoteToolFromCompaniesResult> {
        const Session session = Session::current();
        // The branch locations start out empty and stay so when there is no stored record, no user
        // part or no value in it.
        QuoteToolFromCompanyParamsModel params{session.partnerId, session.userId, session.group, {}};
        // The branch locations live only in the stored sign-in record's user part.
        if (const std::optional<LoginLocalModel> record = AuthController::instance().loginModel())
            if (const LoginProfileUserLocalModel *user = record->user())
                params.branchLocation = user->branchLocation.value_or(QStringList());
        try {
            // The request has a repository of its own, so it does not depend on m_repository,
            // which goes with the controller.
            QuoteToolRemoteRepository repository;
            QuoteToolFromCompaniesResult result = co_await repository.getFromCompanies(params);
            // The parent companies are a by-product kept in the controller; the waiting callers
            // get the result even if the controller is gone by now.
            if (self)
                self->m_parentCompanies = result.parentCompanyList;
            co_return result;
        } catch (...) {
            // A request that fails because the user signed out meanwhile is not worth a report;
            // the waiting callers still get the exception.
            if (Session::current().isSignedIn())
                report(std::current_exception(), "sender branches");
            throw;
        }
    };
    m_fromCompanyFuture = FromCompanyFuture::start(body);
    return *m_fromCompanyFuture;
}

QCoro::Task<QuoteToolCurrencyRemoteModel> QuoteToolManagerController::loadLocalCurrency(QString country)
{
    try {
        // The country is normalised here for every caller, for example " DE " goes out as "de".
        const QuoteToolCurrencyParamsModel params{country.trimmed().toLower()};
        QuoteToolCurrencyRemoteModel rates = co_await m_repository->getCountryCurrencyRate(params);
        co_return rates;
    } catch (...) {
        report(std::current_exception(), "exchange rates");
        throw;
    }
}

// Only starts the request and does not store it. The caller decides whether it becomes the shared
// one, as retryLocalCurrency does.
QuoteToolManagerController::LocalCurrencyFuture QuoteToolManagerController::localCurrencyOf(const QString &country)
{
    QPointer<QuoteToolManagerController> self(this);
    LocalCurrencyFuture::Body body = [self, country]() -> QCoro::Task<QuoteToolCurrencyRemoteModel> {
        // Makes the shared request fail for its waiters when the controller went before the body
        // ran, instead of calling through a null pointer.
        if (!self)
            throw std::runtime_error("The quote tool is gone");
        QuoteToolCurrencyRemoteModel rates = co_await self->loadLocalCurrency(country);
        co_return rates;
    };
    return LocalCurrencyFuture::start(body);
}

void QuoteToolManagerController::retryLocalCurrency(const QString &country)
{
    // The new request must be in place before the counter moves, because views that react to the
    // counter then pick up this request and not the old one.
    m_localCurrencyFuture = localCurrencyOf(country.trimmed());
    QPointer<QuoteToolManagerController> self(this);
    // The counter is read when the call runs, so two retries in one turn of the event loop take it
    // from 1 to 3. With `this` as context the call is dropped if the controller is destroyed
    // first.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->setLocalCurrencyRetry(self->localCurrencyRetry() + 1);
    });
}

bool QuoteToolManagerController::renewFailedLocalCurrency(const QString &country)
{
    // Leaves a pending or successful request alone, and does nothing when none was started or the
    // country is blank.
    if (!m_localCurrencyFuture || !m_localCurrencyFuture->hasFailed() || country.trimmed().isEmpty())
        return false;
    retryLocalCurrency(country);
    return true;
}

QCoro::Task<QList<CustomerRemoteModel>>
QuoteToolManagerController::loadCustomerAndPartners(std::optional<QString> search)
{
    const Session session = Session::current();
    // No search text is sent as an empty string, so a missing and an empty search make the same
    // request.
    const OrderMatrixGetPartnersAndCustomersParamsModel params{session.partnerId, session.userId,
                                                               session.role,      session.accountType,
                                                               session.group,     search.value_or(QString())};
    try {
        QList<CustomerRemoteModel> customers = co_await m_repository->getAMPartnersAndCustomer(params);
        co_return customers;
    } catch (...) {
        if (Session::current().isSignedIn())
            report(std::current_exception(), "customers");
        throw;
    }
}

// Starts a request on each call, even for the same text. As it takes the place of the cached
// customers, customers() afterwards returns the matches of this search and not the full list.
QuoteToolManagerController::CustomersFuture QuoteToolManagerController::searchCustomers(const QString &search)
{
    QPointer<QuoteToolManagerController> self(this);
    const QString trimmed = search.trimmed();
    CustomersFuture::Body body = [self, trimmed]() -> QCoro::Task<QList<CustomerRemoteModel>> {
        if (!self)
            throw std::runtime_error("The quote tool is gone");
        // The text " north " searches for "north"; a text of spaces only becomes no search at all.
        const std::optional<QString> text = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
        QList<CustomerRemoteModel> customers = co_await self->loadCustomerAndPartners(text);
        co_return customers;
    };
    m_customersFuture = CustomersFuture::start(body);
    return *m_customersFuture;
}

QuoteToolManagerController::CustomersFuture QuoteToolManagerController::customers()
{
    // Any stored request counts, including a search or a failed load; the unfiltered list is
    // requested only when nothing is stored.
    if (m_customersFuture)
        return *m_customersFuture;
    QPointer<QuoteToolManagerController> self(this);
    CustomersFuture::Body body = [self]() -> QCoro::Task<QList<CustomerRemoteModel>> {
        if (!self)
            throw std::runtime_error("The quote tool is gone");
        QList<CustomerRemoteModel> customers = co_await self->loadCustomerAndPartners();
        co_return customers;
    };
    m_customersFuture = CustomersFuture::start(body);
    return *m_customersFuture;
}

// Not a coroutine itself: the repository's task is handed straight to the caller. A failure is
// therefore not reported here and is the awaiting caller's to handle, as with the other plain
// forwards below.
QCoro::Task<QuoteToolCompanyNameCheckResult> QuoteToolManagerController::checkCustomerCompanyNameValidation(
    QuoteToolCheckCustomerCompanyNameValidationParamsModel params)
{
    return m_repository->checkCustomerCompanyNameValidation(std::move(params));
}

QCoro::Task<QuoteToolPrimaryEmailCheckResult> QuoteToolManagerController::checkCustomerPrimaryEmailValidation(
    QuoteToolCheckCustomerPrimaryEmailValidationParamsModel params)
{
    return m_repository->checkCustomerPrimaryEmailValidation(std::move(params));
}

QCoro::Task<CustomerDetailsRemoteModel> QuoteToolManagerController::fetchCustomerDetails(QString customerId)
{
    try {
        auto result = co_await m_repository->getCustomerDetails(std::move(customerId));
        co_return result;
    } catch (...) {
        report(std::current_exception(), "customer details");
        throw;
    }
}

QCoro::Task<CustomerRemoteModel>
QuoteToolManagerController::updateCustomerDetails(QuoteToolSaveCustomerParamsModel params)
{
    return m_repository->updateCustomer(std::move(params));
}

// Failures pass through unreported; handleDeleteCustomerUser and saveUsersMatching report them
// with their own context.
QCoro::Task<CustomerUserRemoteModel>
QuoteToolManagerController::saveCustomerUser(QuoteToolCustomerUserSaveParamsModel params)
{
    return m_repository->saveCustomerUser(std::move(params));
}

QCoro::Task<void> QuoteToolManagerController::deleteCustomerUser(QString customerUserId)
{
    try {
        co_await m_repository->deleteCustomerUser(std::move(customerUserId));
    } catch (...) {
        // As the failure is already reported here, handleDeleteCustomerUser only shows it and does
        // not report it again.
        report(std::current_exception(), "contact person deletion");
        throw;
    }
}

QCoro::Task<QList<QuoteToolSingleCustomerValidationRemoteModel>>
QuoteToolManagerController::checkMultiCustomersValidation(QuoteToolMultiCustomersValidationParamsModel params)
{
    return m_repository->checkMultiCustomersValidation(std::move(params));
}

QCoro::Task<QStringList> QuoteToolManagerController::saveMultiCustomers(QuoteToolMultiCustomersParamsModel params)
{
    return m_repository->saveMultiCustomers(std::move(params));
}

QCoro::Task<void> QuoteToolManagerController::saveFromCompany(FromCompanyBranchParamsModel params)
{
    return m_repository->saveFromCompany(std::move(params));
}

QCoro::Task<QuoteResponseRemoteModel>
QuoteToolManagerController::getQuoteDownloadFile(QuoteToolExportDownloadFileParamsModel params)
{
    return m_repository->getQuoteDownloadFile(std::move(params));
}

QCoro::Task<QuoteResponseRemoteModel> QuoteToolManagerController::getQuoteProduct(QuoteToolExportParamsModel params)
{
    return m_repository->getQuoteProduct(std::move(params));
}

// --- Contact persons --------------------------------------------------------------------------

void QuoteToolManagerController::updateUsers(const QList<CustomerUserRemoteModel> &users)
{
    QuoteToolController *quote = QuoteToolController::current();
    if (!quote)
        return;
    // This is a copy, so the new list takes effect only through setCustomerDetails below.
    std::optional<CustomerDetailsRemoteModel> details = quote->customerDetails();
    if (!details)
        return;
    details->cusUserList = users;
    quote->setCustomerDetails(details);
}

QCoro::Task<void> QuoteToolManagerController::handleDeleteCustomerUser()
{
    QPointer<QuoteToolController> quote(QuoteToolController::current());
    if (!quote || !quote->customerDetails())
        co_return;
    // A copy from before any waiting; its customer id is what the later checks compare with to
    // notice that the quote moved on to another customer.
    const CustomerDetailsRemoteModel details = *quote->customerDetails();
    QList<CustomerUserRemoteModel> users = details.cusUserList;
    const qsizetype at = activeIndex(users);
    if (at < 0)
        co_return;
    const CustomerUserRemoteModel target = users.at(at);

    // A saved person goes at the server first: the list changes only once the server agreed.
    if (target.id) {
        // A person without a server id skips this block and is only taken out of the list.
        try {
            co_await deleteCustomerUser(*target.id);
        } catch (...) {
            showFailure(std::current_exception(), Tr::constantFailedToDeleteTheUser(), false, "");
            co_return;
        }
        // While the server worked, the quote may have been dropped or given another customer,
        // whose list must not be touched.
        if (!quote || !quote->customerDetails() || quote->customerDetails()->customerId != details.customerId)
            co_return;
        // The list is read again so that changes made during the request are not overwritten with
        // the older copy.
        users = quote->customerDetails()->cusUserList;
    }
    // Removal goes by identity and not by the index found earlier, which may no longer fit the
    // list just read.
    users.removeIf([&](const CustomerUserRemoteModel &user) { return user.isSamePerson(target); });
    // The last person was deleted: the empty list is written and there is no successor to save.
    if (users.isEmpty()) {
        updateUsers(users);
        co_return;
    }
    // With A active in A, B, C, deleting A leaves B, C with B active.
    users.first().isActive = true;
    // The successor is shown as active before its save is sent, and stays so if that save fails.
    updateUsers(users);

    const CustomerUserRemoteModel next = users.first();
    const QuoteToolCustomerUserSaveParamsModel params{details.customerId.value_or(QString()), Session::current().userId,
                                                      next};
    try {
        const CustomerUserRemoteModel saved = co_await saveCustomerUser(params);
        if (!quote || !quote->customerDetails() || quote->customerDetails()->customerId != details.customerId)
            co_return;
        // Only a successor that the server did not know yet is replaced by the server's record;
        // one with an id stays as it is in the list.
        if (next.tmpId && !next.id) {
            QList<CustomerUserRemoteModel> now = quote->customerDetails()->cusUserList;
            for (CustomerUserRemoteModel &user : now)
                if (user.isSamePerson(next))
                    user = saved;
            updateUsers(now);
        }
    } catch (...) {
        report(std::current_exception(), "contact person save");
    }
}

QCoro::Task<void>
QuoteToolManagerController::saveUsersMatching(std::function<bool(const CustomerUserRemoteModel &)> which)
{
    QPointer<QuoteToolController> quote(QuoteToolController::current());
    if (!quote || !quote->customerDetails())
        co_return;
    const CustomerDetailsRemoteModel details = *quote->customerDetails();
    QList<CustomerUserRemoteModel> users = details.cusUserList;
    // Read once before the loop, so all saves of one run go out in the same user's name.
    const QString userId = Session::current().userId;
    try {
        for (CustomerUserRemoteModel &user : users) {
            if (!which(user))
                continue;
            const QuoteToolCustomerUserSaveParamsModel params{details.customerId.value_or(QString()), userId, user};
            // Saves run one after another and each reply replaces its entry at once. If the second
            // of three fails, the first holds the server's record, the second stays as it was and
            // the third is not tried.
            user = co_await saveCustomerUser(params);
        }
    } catch (...) {
        showFailure(std::current_exception(), Tr::messageBannerSomethingWentWrong(), true, "contact person save");
    }
    // What was saved is kept, also when a later save failed.
    if (quote && quote->customerDetails() && quote->customerDetails()->customerId == details.customerId)
        updateUsers(users);
}

QCoro::Task<void> QuoteToolManagerController::handleEditCustomerUser()
{
    QuoteToolController *quote = QuoteToolController::current();
    const std::optional<CustomerDetailsRemoteModel> details = quote ? quote->customerDetails() : std::nullopt;
    const qsizetype at = details ? activeIndex(details->cusUserList) : -1;
    // Covers a missing quote, missing details, no active person and a form opener that was never
    // set.
    if (at < 0 || !m_formOpener) {
        showError(Tr::messageBannerSomethingWentWrong());
        co_return;
    }
    const CustomerUserRemoteModel person = details->cusUserList.at(at);
    QPointer<QuoteToolManagerController> self(this);
    const bool saved = co_await m_formOpener(person);
    // The form can stay open for long, so the controller may be gone by then; a cancelled form
    // sends nothing.
    if (!self || !saved)
        co_return;
    // Matches by id because the form may have changed the other fields. The new values come from
    // the working quote's list, which saveUsersMatching reads afresh, and not from `person`, which
    // is the state before the edit.
    std::function<bool(const CustomerUserRemoteModel &)> edited = [person](const CustomerUserRemoteModel &user) {
        return user.id && user.id == person.id;
    };
    co_await self->saveUsersMatching(edited);
}

QCoro::Task<void> QuoteToolManagerController::handleAddCustomerUser()
{
    if (!m_formOpener || !QuoteToolController::current()) {
        showError(Tr::messageBannerSomethingWentWrong());
        co_return;
    }
    QPointer<QuoteToolManagerController> self(this);
    const bool saved = co_await m_formOpener(std::nullopt);
    if (!self || !saved)
        co_return;
    // Matches everyone with a temporary id and no server id, so a person left over from an earlier
    // failed save is sent again along with the new one.
    std::function<bool(const CustomerUserRemoteModel &)> added = [](const CustomerUserRemoteModel &user) {
        return user.tmpId && !user.id;
    };
    co_await self->saveUsersMatching(added);
}
