/*
 * Turns a saved quote back into the quote tool's working quote, in an order that keeps the old
 * working quote until every load has succeeded. The quote's parts and lines are read first, then
 * the user may be asked, then the customer and sender branch are loaded under the new quote
 * number. Only after that is the old working quote dropped or overwritten by the import.
 * Controllers are reached through instance() again after the loads and pauses, because the
 * coroutine gives up control at each wait.
 */
#include "quote_matrix_quote_reopen.h"

#include "controllers/app_busy_guard.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/products_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/entities/quote_tool/quote_entity.h"
#include "functions/quote_matrix/quote_matrix_quote_import.h"
#include "functions/quote_tool/quote_tool_pricing.h"
#include "functions/status_colors.h"

#include <QCoroTimer>

namespace {

// Looks the customer up by the quote's name for it, then accepts only results with the quote's
// customer id; without such a match it builds one from the quote's own fields. The quote is taken
// by reference, so the caller must keep it alive until the task ends, as onEditQMQuote does by
// holding it in its own frame.
QCoro::Task<CustomerRemoteModel> resolveReopenCustomer(const QuoteMatrixQuoteRemoteModel &quote)
{
    const std::optional<QuoteMatrixQuoteCustomerRemoteModel> own = quote.customer;
    const std::optional<QString> id = own ? own->id : std::nullopt;
    const std::optional<QString> type = own ? own->type : std::nullopt;
    std::optional<CustomerRemoteModel> found;
    try {
        const std::optional<QString> search = own && own->name ? std::optional(own->name->trimmed()) : std::nullopt;
        const QList<CustomerRemoteModel> results =
            co_await QuoteToolManagerController::instance().loadCustomerAndPartners(search);
        // A quote without a customer id matches nothing here and goes on to the rebuilt customer.
        QList<CustomerRemoteModel> sameId;
        for (const CustomerRemoteModel &customer : results)
            if (id && customer.id == id)
                sameId.append(customer);
        if (sameId.size() == 1) {
            found = sameId.first();
        } else {
            // Several records can share one id, so the type decides: the first whose
            // isQuoteToolCustomer answer equals that of the quote's type wins. With two records
            // answering false and true and a quote answering true, the second is taken; if none
            // agrees, found stays empty.
            const bool endCustomer = StatusColors::isQuoteToolCustomer(type);
            for (const CustomerRemoteModel &customer : sameId)
                if (StatusColors::isQuoteToolCustomer(customer.type) == endCustomer) {
                    found = customer;
                    break;
                }
        }
    } catch (...) {
        // A failed search counts as no match, so it does not stop the reopen. The country load
        // below stands outside the try, and its failure does reach the caller.
        found.reset();
    }
    if (found)
        co_return *found;

    const QList<CountryRemoteModel> countries = co_await SettingsController::instance().loadCountriesStatesCities();
    CustomerRemoteModel rebuilt;
    rebuilt.id = id;
    rebuilt.type = type;
    rebuilt.companyName = own ? own->name : std::nullopt;
    rebuilt.country = quote.country;
    // The name is compared without regard to case, and the first match gives the ISO code; an
    // unknown country keeps its name but gets no code.
    if (quote.country)
        for (const CountryRemoteModel &country : countries)
            if (country.countryName.compare(*quote.country, Qt::CaseInsensitive) == 0) {
                rebuilt.countryIso2 = country.iso2;
                break;
            }
    co_return rebuilt;
}

} // namespace

QCoro::Task<void> onEditQMQuote(QuoteMatrixQuoteRef quote, QuoteMatrixConfirmReplace confirm,
                                QuoteMatrixReopenPauses pauses)
{
    const AppBusyGuard busy;
    // Read once before any wait, so the drop and the import below follow the same branch even if
    // the side bar changes meanwhile.
    const bool shownInQuoteTool = RootController::instance().sideBarEnum() == SideBarEnum::quoteTool;

    // Everything that can refuse the quote is read before anything is dropped.
    const QuoteEntity parts = QuoteMatrixQuoteImport::readParts(*quote, QDateTime::currentDateTime());
    QuoteToolController *working = QuoteToolController::current();
    const QuotePriceFormat format = working ? working->priceFormat() : QuotePriceFormat{};
    const QuotePriceAccess access = QuotePriceAccess::of(AuthController::instance().bindableAccessLevel().value());
    const ProductsCatalogMap catalog = ProductsController::instance().products();
    // Both functions capture locals of this frame by reference, so pricing must not be kept beyond
    // the readLines call.
    QuoteMatrixLinePricing pricing;
    pricing.inCatalog = [&catalog](const QString &modelId) { return catalog.contains(modelId); };
    pricing.catalogPrice = [&](const QString &modelId, const std::optional<ProductPriceFormatEnum> &level, qint64 qty) {
        const std::optional<ProductLocalModelV2> product = catalog.value(modelId);
        // A model missing from the catalog has no catalog price, which is told apart from a price
        // of zero.
        if (!product)
            return std::optional<double>();
        return QuoteToolPricing::evaluatePriceAsPerPriceFormat(parts.currency.code, parts.exwork.code, level, *product,
                                                               qty, format, access);
    };
    const QList<QuoteSingleProductModel> lines = QuoteMatrixQuoteImport::readLines(*quote, pricing);

    // An empty confirm means replacing without asking. A refusal leaves here before the quote
    // number or the working quote is touched.
    if (working && (!working->products().isEmpty() || working->customer()) && confirm) {
        const bool replace = co_await confirm();
        if (!replace)
            co_return;
    }

    // The customer and the sender branch are loaded while the working quote still stands; it is
    // dropped only once they are in, so a failed load leaves the user with the quote they had.
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    // Kept so that a failed load can put the number back.
    const std::optional<QString> previousNumber = manager.quoteNumber();
    manager.setQuoteNumber(quote->quoteNo);
    const QuoteToolManagerController::FromCompanyFuture senders = manager.fromCompanies();

    CustomerRemoteModel customer;
    std::optional<FromCompanyBranchRemoteModel> branch;
    std::exception_ptr loadFailure;
    try {
        customer = co_await resolveReopenCustomer(*quote);
        // If the number was changed during the customer load, the senders are not waited for and
        // the branch stays empty.
        if (manager.quoteNumber() == quote->quoteNo) {
            const QuoteToolFromCompaniesResult companies = co_await senders.wait();
            const std::optional<QString> senderId = quote->fromCompany ? quote->fromCompany->id : std::nullopt;
            for (const FromCompanyBranchRemoteModel &candidate : companies.branchesList)
                if (senderId && candidate.branchCompanyId == senderId) {
                    branch = candidate;
                    break;
                }
        }
    } catch (...) {
        loadFailure = std::current_exception();
    }
    if (loadFailure) {
        QuoteToolManagerController &stillManager = QuoteToolManagerController::instance();
        // The old number returns only while this quote's number is still set, so a number set by
        // someone else during the load is not overwritten.
        if (stillManager.quoteNumber() == quote->quoteNo)
            stillManager.setQuoteNumber(previousNumber);
        std::rethrow_exception(loadFailure);
    }
    // The working pointer taken above must not be used from here on, as its controller may be
    // gone.
    if (!shownInQuoteTool)
        QuoteToolController::deleteCurrent();
    co_await QCoro::sleepFor(pauses.beforeLines);

    QuoteEntity entity = parts;
    entity.customer = customer;
    entity.fromCompany = branch;
    for (const QuoteSingleProductModel &line : lines)
        entity.products.append(line.toEntity());

    // With the quote tool already showing, its controller was kept and the import gets true.
    // Otherwise the page is switched to first, and the import into the new controller gets false.
    if (shownInQuoteTool) {
        QuoteToolController::instance();
        co_await QCoro::sleepFor(pauses.beforeImport);
        QuoteToolController::instance().importQuoteData(entity, true);
    } else {
        QuoteToolController::instance();
        RootController::instance().updateSideBarEnum(SideBarEnum::quoteTool);
        co_await QCoro::sleepFor(pauses.afterSwitch);
        QuoteToolController::instance().importQuoteData(entity, false);
        co_await QCoro::sleepFor(pauses.beforeImport);
    }
    // Flipped last, so a failure in an earlier step leaves the flag as it was.
    QuoteToolManagerController::instance().flipQuoteImported();
}
