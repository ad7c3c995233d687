/*
 * Holds the state of the quote being edited and keeps its dependent values in step with one
 * another. onInit subscribes handlers to the customer, price formats, exwork, currency and access
 * level, so writing one of those properties runs the code that derives the others and re-prices
 * the lines. The notify flag silences the pricing, exwork and currency handlers while a stored
 * quote is imported, and m_linesCurrency remembers which currency the line prices are in. One
 * working quote is current at a time, found in the registry by a tag that changes when it is
 * deleted. Slow loads run as coroutines that check, after waiting, that the quote and its customer
 * are still the ones they started for.
 */
#include "quote_tool_controller.h"

#include "controllers/analysis/analysis_request_rule.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/products_controller.h"
#include "controllers/quote_tool/quote_tool_customer_application.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "data/models/entities/quote_tool/quote_tool_fixed_tables.h"
#include "data/models/general/notification_model.h"
#include "data/repositories/remote/quote_tool/quote_tool_remote_repository.h"
#include "functions/quote_tool/customer_products_history_builder.h"
#include "functions/quote_tool/quote_tool_customer_rules.h"
#include "functions/show_notification.h"
#include "functions/status_colors.h"
#include "core/report_unless_shown.h"
#include "core/request_failure.h"

#include <QCoroTimer>
#include <QPointer>
#include <QTimer>

#include <chrono>

namespace {

constexpr auto kQuoteToolLibrary = "quote tool";

// Returns a reference to one shared string, so currentTag can fill it on first use and
// deleteCurrent can replace it through the same call.
QString &tagStore()
{
    static QString tag;
    return tag;
}

QString microsecondsTag()
{
    // Microseconds since the epoch; a second tag within the same microsecond moves on by one.
    static qint64 last = 0;
    qint64 now =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // This also covers a clock that was set back: with last at 500 and a reading of 400, the
    // result is 501, so tags keep rising within one run.
    if (now <= last)
        now = last + 1;
    last = now;
    return QStringLiteral("quote_") + QString::number(now);
}

} // namespace

// Sets the starting values before onInit has registered any notifier, so none of these writes
// triggers a re-pricing. The currency is looked up from the first exwork, which keeps the two
// consistent from the start.
QuoteToolController::QuoteToolController() : m_repository(std::make_unique<QuoteToolRemoteRepository>())
{
    const QTExworkEntity firstExwork = QuoteToolFixedTables::exworksList().first();
    m_quoteType = QuoteToolFixedTables::defaultQuoteType();
    m_exwork = firstExwork;
    m_currency = QuoteToolFixedTables::currencyForCode(firstExwork.currencyCode);
    m_tax = QuoteToolFixedTables::taxChoices().first();
    m_discountTitle = QStringLiteral("Special Discount");
    m_quoteDate = QDateTime::currentDateTime();
    // The first sort of a column uses desc; sortProducts flips the stored direction after each
    // use.
    m_columnSorts.fill(Sort::desc);
    m_sortSyncTimer.setSingleShot(true);
    m_sortSyncTimer.setInterval(200);
    connect(&m_sortSyncTimer, &QTimer::timeout, this,
            [] { QuoteToolManagerController::instance().flipProductsEditorRefresh(); });
}

QuoteToolController::~QuoteToolController() = default;

void QuoteToolController::sortProducts(QuoteSortColumn column, const QuoteSortContext &context)
{
    // Stopping and restarting the single-shot timer merges quick successive sorts into one editor
    // refresh. Sorts at 0 ms and 150 ms cause a single refresh at about 350 ms, not two.
    m_sortSyncTimer.stop();
    const std::size_t at = std::size_t(column);
    setProducts(QuoteLinesSorting::sorted(products(), column, m_columnSorts.at(at), context));
    // Flipped only after sorting, so the stored value is the direction for the next sort of this
    // column, not the one now shown. Other columns keep their own direction.
    m_columnSorts[at] = QuoteLinesSorting::flipped(m_columnSorts.at(at));
    m_sortSyncTimer.start();
}

// Moves one line within the list and refreshes the editor immediately, without the delay used by
// sortProducts. A from index outside the list changes nothing and causes no refresh.
void QuoteToolController::moveProduct(int from, int to)
{
    const QList<QuoteSingleProductModel> lines = products();
    if (from < 0 || from >= lines.size())
        return;
    setProducts(QuoteLinesSorting::moved(lines, from, to));
    QuoteToolManagerController::instance().flipProductsEditorRefresh();
}

// Works on a copy of the list and writes it back whole through setProducts. Unlike moveProduct it
// does not ask the manager for an editor refresh.
void QuoteToolController::replaceProduct(int position, const QuoteSingleProductModel &line)
{
    QList<QuoteSingleProductModel> lines = products();
    if (position < 0 || position >= lines.size())
        return;
    lines[position] = line;
    setProducts(lines);
}

// Creates the tag on first use and returns the same one until deleteCurrent replaces it, so
// instance and current look up the same controller.
QString QuoteToolController::currentTag()
{
    QString &tag = tagStore();
    if (tag.isEmpty())
        tag = microsecondsTag();
    return tag;
}

QuoteToolController &QuoteToolController::instance()
{
    return ControllerRegistry::instance<QuoteToolController>(currentTag());
}

QuoteToolController *QuoteToolController::current()
{
    return ControllerRegistry::find<QuoteToolController>(currentTag());
}

void QuoteToolController::deleteCurrent()
{
    // The removal has to come before the tag changes, because currentTag must still name the old
    // quote here. Afterwards instance works under the new tag.
    ControllerRegistry::remove<QuoteToolController>(currentTag());
    tagStore() = microsecondsTag();
}

void QuoteToolController::onInit()
{
    AuthController &auth = AuthController::instance();
    QuoteToolManagerController::instance();
    ProductsController::instance();
    SettingsController::instance();

    // Runs before the notifiers below are registered, so this first adjustment of the formats does
    // not re-price anything.
    applyAccessRule();
    m_linesCurrency = m_currency.value().code;

    // The returned notifier objects keep the subscriptions alive; a handler stops being called
    // once its object is destroyed, which onClose does by clearing m_reactions.
    m_reactions.push_back(auth.bindableAccessLevel().addNotifier([this] { applyAccessRule(); }));
    m_reactions.push_back(m_customer.addNotifier([this] { onCustomerChanged(); }));
    m_reactions.push_back(m_globalPriceFormat.addNotifier([this] { onPriceFormatChanged(); }));
    m_reactions.push_back(m_levelPriceFormat.addNotifier([this] { onPriceFormatChanged(); }));
    m_reactions.push_back(m_exwork.addNotifier([this] { onExworkChanged(); }));
    m_reactions.push_back(m_currency.addNotifier([this] { onCurrencyChanged(); }));
}

void QuoteToolController::onClose()
{
    m_reactions.clear();
}

QuotePriceAccess QuoteToolController::priceAccess() const
{
    return QuotePriceAccess::of(AuthController::instance().accessLevel());
}

QuotePriceFormat QuoteToolController::priceFormat() const
{
    return QuotePriceFormat{m_globalPriceFormat.value(), m_levelPriceFormat.value()};
}

QList<ProductPriceFormatEnum> QuoteToolController::getLevelPriceList() const
{
    return QuoteToolPricing::getLevelPriceList(priceAccess());
}

void QuoteToolController::applyAccessRule()
{
    // Both formats are worked out before either is written, since a write can run
    // onPriceFormatChanged at once and the result must rest on the old pair.
    const QuotePriceFormat next = QuoteToolPricing::formatForAccess(priceFormat(), priceAccess());
    // The level first: with the global format still at level, the re-pricing of that write
    // already uses the new level.
    m_levelPriceFormat = next.level;
    m_globalPriceFormat = next.global;
}

// Picks the price format for the current customer and access level. A customer change passes force
// as true, while updateGlobalPriceFormat leaves it at its default. The level is written before the
// global format for the same reason as in applyAccessRule.
void QuoteToolController::updateGlobalProductPriceFormatIndex(bool force)
{
    const QuotePriceFormat next =
        QuoteToolPricing::defaultLevelForCustomer(priceFormat(), priceAccess(), m_customer.value(), force);
    m_levelPriceFormat = next.level;
    m_globalPriceFormat = next.global;
}

void QuoteToolController::updateProductPriceFormat(int index)
{
    const QList<ProductPriceFormatEnum> levels = getLevelPriceList();
    if (levels.isEmpty())
        return;
    // The index counts within the levels this user may see, not within the whole enum. With three
    // levels, 0 to 2 select directly, while -1 or 3 falls back to the first.
    m_levelPriceFormat = index >= 0 && index < levels.size() ? levels.at(index) : levels.first();
}

void QuoteToolController::updateGlobalPriceFormat(int index)
{
    // Index 0 means level and any other index means volume. The level is then chosen again, as the
    // new global format is an input to that choice.
    m_globalPriceFormat = index == 0 ? QTGlobalPriceFormatEnum::level : QTGlobalPriceFormatEnum::volume;
    updateGlobalProductPriceFormatIndex();
}

// Keeps the load as a shared result that others can wait on. loadCustomerDetails returns quietly
// when its reply is out of date, so this wrapper turns that case into an exception: a waiter gets
// either details or an error, never an empty success.
void QuoteToolController::startCustomerDetailsLoad(const QString &customerId)
{
    QPointer<QuoteToolController> self(this);
    const QString id = customerId;
    m_customerDetailsFuture =
        SharedResult<CustomerDetailsRemoteModel>::start([self, id]() -> QCoro::Task<CustomerDetailsRemoteModel> {
            if (!self)
                throw std::runtime_error("The working quote is gone");
            co_await self->loadCustomerDetails(id);
            if (!self || !self->customerDetails())
                throw std::runtime_error("The customer details were dropped");
            co_return *self->customerDetails();
        });
}

void QuoteToolController::onCustomerChanged()
{
    const std::optional<CustomerRemoteModel> customer = m_customer.value();
    // The details (and contact persons) belong to the customer they were loaded for.
    if (m_customerDetails.value() && (!customer || m_customerDetails.value()->customerId != customer->id)) {
        m_customerDetailsFuture.reset();
        setCustomerDetails(std::nullopt);
    }
    updateGlobalProductPriceFormatIndex(true);
    // Launched even without a customer, because loadProductsHistory is what clears the old history
    // in that case.
    launchDetached(loadProductsHistory(customer), QString::fromLatin1(kQuoteToolLibrary),
                   QStringLiteral("price history"));
    if (!customer)
        return;
    QuoteToolCustomerApplication::start(this, *customer, true);

    if (customer->id && !customer->id->isEmpty() && StatusColors::isQuoteToolCustomer(customer->type)) {
        startCustomerDetailsLoad(*customer->id);
    }

    // The customer's country, trimmed: a changed country asks for its exchange rates again.
    const std::optional<QString> country =
        customer->country ? std::optional<QString>(customer->country->trimmed()) : std::nullopt;
    if (country && !country->isEmpty()) {
        QuoteToolManagerController &manager = QuoteToolManagerController::instance();
        // A changed country discards the stored future, which makes the next check request a new
        // one. Going from "Oman" to "Oman " counts as unchanged after trimming, so the existing
        // future is kept.
        if (country != m_lastCustomerCountry)
            manager.setLocalCurrencyFuture(std::nullopt);
        if (!manager.localCurrencyFuture())
            manager.setLocalCurrencyFuture(manager.localCurrencyOf(*country));
        m_lastCustomerCountry = country;
    }
}

void QuoteToolController::onPriceFormatChanged()
{
    // With notify off, as during a silent import, the stored line prices stay as they were saved
    // instead of being recalculated from the catalogue.
    if (!notify)
        return;
    const ProductsCatalogMap catalog = ProductsController::instance().products();
    m_products = QuoteToolPricing::repriceForPriceFormat(m_products.value(), m_currency.value().code,
                                                         m_exwork.value().code, catalog, priceFormat(), priceAccess());
}

void QuoteToolController::onExworkChanged()
{
    if (!notify)
        return;
    const QTExworkEntity exwork = m_exwork.value();
    // The currency must be settled first, since the next call reads it back from m_currency. If
    // this write changes the currency, onCurrencyChanged has already re-priced the lines, and the
    // second pass then starts from prices in the new currency.
    updateCurrencyAndTaxWithExworks(exwork);
    updateProductsWithExwrkAndCurrency(m_currency.value(), exwork);
}

void QuoteToolController::onCurrencyChanged()
{
    if (!notify)
        return;
    updateProductsWithExwrkAndCurrency(m_currency.value(), m_exwork.value());
    if (const std::optional<CustomerRemoteModel> customer = m_customer.value())
        QuoteToolCustomerApplication::start(this, *customer, false);
}

// An exwork for which the rules give no currency leaves the current one in place, whereas the tax
// is always replaced.
void QuoteToolController::updateCurrencyAndTaxWithExworks(const QTExworkEntity &exwork)
{
    const std::optional<QTCurrencyEntity> currency = QuoteToolCustomerRules::currencyForExwork(
        exwork, m_customer.value().has_value(), AuthController::instance().accessLevel().getAccessLevelDataList());
    if (currency)
        m_currency = *currency;
    m_tax = QuoteToolCustomerRules::taxForExwork(exwork);
}

void QuoteToolController::updateProductsWithExwrkAndCurrency(const QTCurrencyEntity &currency,
                                                             const QTExworkEntity &exwork)
{
    const ProductsCatalogMap catalog = ProductsController::instance().products();
    // Lines with no recorded currency are treated as already being in the target currency.
    const QString from = m_linesCurrency.isEmpty() ? currency.code : m_linesCurrency;
    const SettingsController &settings = SettingsController::instance();
    // The rates are copied when the lambda is built, so one re-pricing uses one set of values
    // throughout. Any code other than these three, "usd" included, yields no rate.
    const QuoteToolPricing::UsdRates rates = [aed = settings.aedRate(), rmb = settings.rmbRate(),
                                              inr = settings.inrRate()](const QString &code) -> std::optional<double> {
        if (code == QLatin1String("aed"))
            return aed;
        if (code == QLatin1String("rmb"))
            return rmb;
        if (code == QLatin1String("inr"))
            return inr;
        return std::nullopt;
    };
    // Updated after from was read and before the lines are written. Going from "aed" to "inr",
    // this pass converts from "aed" and the next one starts from "inr"; a stale value here would
    // convert the same prices twice.
    m_linesCurrency = currency.code;
    m_products = QuoteToolPricing::repriceForExworkAndCurrency(m_products.value(), currency.code, exwork.code, catalog,
                                                               priceFormat(), priceAccess(), from, rates);
}

// Pairs the stored quote's fields with the controller's properties once for both import and
// export, so a field added here is handled in both directions. The order matters on import. The
// customer comes first because onCustomerChanged ignores notify and rewrites the price formats,
// which the later visits then set back to the quote's own. Exwork precedes currency and tax, since
// its handler can derive both. The lines callback runs after the currency and before the price
// formats.
template<class Visit, class Lines>
void QuoteToolController::visitQuoteValues(Visit &&visit, Lines &&lines)
{
    using C = QuoteToolController;
    visit(&QuoteEntity::customer, &C::m_customer);
    visit(&QuoteEntity::fromCompany, &C::m_fromCompany);
    visit(&QuoteEntity::quoteType, &C::m_quoteType);
    visit(&QuoteEntity::exwork, &C::m_exwork);
    visit(&QuoteEntity::currency, &C::m_currency);
    visit(&QuoteEntity::percentDiscount, &C::m_percentDiscount);
    visit(&QuoteEntity::amountDiscount, &C::m_amountDiscount);
    visit(&QuoteEntity::taxEnabled, &C::m_taxEnabled);
    visit(&QuoteEntity::tax, &C::m_tax);
    visit(&QuoteEntity::showLocalCurrency, &C::m_showLocalCurrency);
    visit(&QuoteEntity::shippingAmount, &C::m_shippingAmount);
    visit(&QuoteEntity::discountTitle, &C::m_discountTitle);
    lines();
    visit(&QuoteEntity::globalPriceFormat, &C::m_globalPriceFormat);
    visit(&QuoteEntity::levelPriceFormat, &C::m_levelPriceFormat);
    visit(&QuoteEntity::quoteDate, &C::m_quoteDate);
}

void QuoteToolController::importQuoteData(const QuoteEntity &quote, bool notifyOn)
{
    // Set before the first property is written, as the handlers run during the assignments. When
    // notifyOn is false, the saved prices survive the import.
    notify = notifyOn;
    const auto take = [this, &quote](auto field, auto property) { this->*property = quote.*field; };
    visitQuoteValues(take, [this, &quote] {
        QList<QuoteSingleProductModel> lines;
        lines.reserve(quote.products.size());
        for (const QuoteProductEntity &entity : quote.products)
            lines.append(QuoteSingleProductModel::fromEntity(entity));
        m_products = lines;
        m_linesCurrency = quote.currency.code; // the imported prices are in the quote's currency
    });
    QPointer<QuoteToolController> self(this);
    // notify is switched on one second later whatever notifyOn was, so later edits re-price the
    // lines again.
    QTimer::singleShot(std::chrono::seconds(1), this, [self] {
        if (self)
            self->notify = true;
    });
}

// Mirrors importQuoteData through the same visitor. The currency of the lines is not stored
// separately; import takes it from the quote's currency.
QuoteEntity QuoteToolController::exportQuoteData() const
{
    QuoteEntity quote;
    const auto give = [this, &quote](auto field, auto property) { quote.*field = (this->*property).value(); };
    visitQuoteValues(give, [this, &quote] {
        for (const QuoteSingleProductModel &line : m_products.value())
            quote.products.append(line.toEntity());
    });
    return quote;
}

void QuoteToolController::updateFromCompanyWithExworks(const QTExworkEntity &exwork)
{
    launchDetached(applyBranchWhenLoaded(exwork), QString::fromLatin1(kQuoteToolLibrary),
                   QStringLiteral("sender branch"));
}

// Takes exwork by value, because the coroutine outlives the caller's reference once it suspends.
QCoro::Task<void> QuoteToolController::applyBranchWhenLoaded(QTExworkEntity exwork)
{
    QPointer<QuoteToolController> self(this);
    const QuoteToolManagerController::FromCompanyFuture future = QuoteToolManagerController::instance().fromCompanies();
    QuoteToolFromCompaniesResult result;
    try {
        result = co_await future.wait();
    } catch (...) {
        // The cached load reported its own failure; the branch stays as it is.
        co_return;
    }
    // While the branches were loading, the quote may have been deleted or another exwork chosen; a
    // late answer must not overwrite the sender of the newer choice.
    if (!self || self->exwork() != exwork)
        co_return;
    self->updateFromCompanyWithExworks(exwork, result.branchesList);
}

void QuoteToolController::updateFromCompanyWithExworks(const QTExworkEntity &exwork,
                                                       const QList<FromCompanyBranchRemoteModel> &branches)
{
    // Without a matching branch the current sender stays.
    if (const auto branch = QuoteToolCustomerRules::branchForExwork(branches, exwork))
        m_fromCompany = *branch;
}

// The reverse direction, from branch to exwork. An unknown code changes nothing; a known one
// writes m_exwork, which in turn runs onExworkChanged and so updates currency, tax and prices.
void QuoteToolController::updateExworksWithFromCompany(const QString &branchCode)
{
    if (const std::optional<QTExworkEntity> exwork = QuoteToolFixedTables::findExwork(branchCode))
        m_exwork = *exwork;
}

QCoro::Task<void> QuoteToolController::loadCustomerDetails(QString customerId)
{
    QPointer<QuoteToolController> self(this);
    const auto request = [this, &customerId] { return m_repository->getCustomerDetails(customerId); };
    RequestFailure::Caught<CustomerDetailsRemoteModel> details = co_await RequestFailure::of(request);
    // The failed shared load is forgotten so it is not kept as the current one, and the error is
    // rethrown so that whoever waits on it sees the failure too.
    if (details.error) {
        if (self)
            self->m_customerDetailsFuture.reset();
        reportUnlessShown(details.error, QString::fromLatin1(kQuoteToolLibrary), QStringLiteral("customer details"));
        std::rethrow_exception(details.error);
    }
    if (!self)
        co_return;
    // A reply for a customer no longer on the quote is dropped.
    const std::optional<CustomerRemoteModel> now = self->customer();
    if (!now || now->id != customerId)
        co_return;
    // The details name the customer they were loaded for.
    if (!details.value.customerId)
        details.value.customerId = customerId;
    self->setCustomerDetails(details.value);
}

QCoro::Task<void> QuoteToolController::loadProductsHistory(std::optional<CustomerRemoteModel> customer)
{
    using namespace std::chrono_literals;
    QPointer<QuoteToolController> self(this);
    // Nothing has been awaited yet, so members can be used directly here. After the first co_await
    // the controller may be gone and is reached only through self.
    if (!customer) {
        m_productsHistory = std::nullopt;
        co_return;
    }
    // Published at once with true in the first field; the success and failure writes at the end
    // set it to false. A run that finds its customer replaced leaves without writing, so it cannot
    // overwrite the newer run's state.
    m_productsHistory = CustomerProductsHistoryEntity{true, nullptr, {}, {}};
    const CustomerAnalysisParamsEntity subject{customer->id.value_or(QString()), customer->companyName,
                                               StatusColors::getCustomerType(customer->type), customer->country};
    const CustomerAnalysisParamsModel request =
        AnalysisRequestRule::customerRequest(subject, GraphAnalysisFiltersParamsEntity{});
    // Both calls run at once; each reports its own failure.
    const auto quotes = SharedResult<CustomerQuotesDetailAnalysisModel>::start(
        [request] { return QuotesAnalysisController::instance().getCustomerQuotesDetailAnalysis(request); });
    const auto orders = SharedResult<CustomerOrdersDetailAnalysisModel>::start(
        [request] { return OrdersAnalysisController::instance().getCustomerOrdersDetailAnalysis(request); });
    const auto stillOurs = [&self, &customer] {
        if (!self)
            return false;
        const std::optional<CustomerRemoteModel> now = self->customer();
        return now && now->id == customer->id && now->type == customer->type;
    };
    std::exception_ptr error;
    // Stays true while the two calls are awaited, since they report their own errors, and turns
    // false once both replies are in. From then on an unexpected exception comes from building the
    // history and has to be reported here.
    bool reported = true;
    try {
        const CustomerQuotesDetailAnalysisModel quoted = co_await quotes.wait();
        const CustomerOrdersDetailAnalysisModel ordered = co_await orders.wait();
        reported = false;
        CustomerProductsHistoryBuilder history;
        for (const CustomerAnalysisQuoteSource &quote : quoted.quotes) {
            history.addQuote(quote);
            // The short pauses hand control back to the event loop between documents, keeping the
            // interface responsive. The customer can change during a pause, hence the check after
            // it. For 50 quotes and 30 orders the pauses add up to at least 100 + 100 + 60 = 260
            // ms.
            co_await QCoro::sleepFor(2ms);
            if (!stillOurs())
                co_return;
        }
        co_await QCoro::sleepFor(100ms);
        for (const QJsonObject &order : ordered.orders) {
            history.addOrder(order);
            co_await QCoro::sleepFor(2ms);
            if (!stillOurs())
                co_return;
        }
        if (stillOurs())
            self->m_productsHistory =
                CustomerProductsHistoryEntity{false, nullptr, history.quotedProducts(), history.poProducts()};
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    // Rethrown to sort the error by type: an AppException carries a message that is shown to the
    // user, and others are reported only if the calls have not done so.
    try {
        std::rethrow_exception(error);
    } catch (const AppException &failure) {
        showNotification(NotificationModel(NotificationType::error, {.body = failure.message()}));
    } catch (...) {
        // The analysis calls reported their own failures; one in reading their documents is
        // reported here.
        if (!reported)
            reportUnexpectedError(error, QString::fromLatin1(kQuoteToolLibrary), QStringLiteral("price history"));
    }
    // The failure is stored with empty lists, so the history ends in an error state instead of
    // appearing to load forever.
    if (stillOurs())
        self->m_productsHistory = CustomerProductsHistoryEntity{false, error, {}, {}};
}
