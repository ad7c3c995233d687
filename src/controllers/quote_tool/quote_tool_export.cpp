/*
 * Sends a quote to the server, saves the document that comes back and opens an empty quote in its
 * place. exportQuote runs the steps in order: sender and customer, contact person, local rate,
 * totals, request, quote number, document. It waits several times on the way, so the manager is
 * held by a guarded pointer that is checked again before its next use. downloadQuoteFile fetches
 * the document of an existing quote and shares only the saving step. An export failure ends as a
 * notification, while a failed download request is also thrown on to the caller.
 */
#include "quote_tool_export.h"

#include "l10n/text_accessors.h"

#include "controllers/app_controller.h"
#include "controllers/app_recent_history_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/products_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "core/session.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/params/quote_tool_params_models.h"
#include "functions/failure_notification.h"
#include "functions/file_operations.h"
#include "functions/quote_tool/quote_export_request.h"
#include "functions/quote_tool/quote_totals.h"
#include "functions/show_notification.h"
#include "functions/status_colors.h"
#include "l10n/fixed_texts.h"
#include "l10n/text_accessors.h"
#include "core/report_unless_shown.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QTimer>

#include <chrono>

namespace {

constexpr auto kExportLibrary = "quote tool";
// Waited once the loading state is on and before the rate, the totals and the request are worked
// out.
constexpr std::chrono::milliseconds kBeforeRequest{200};
// Waited between opening the new quote and putting the previous customer on it. At 400 ms against
// the 2 s of kReloading, the customer arrives while the manager is still marked as reloading.
constexpr std::chrono::milliseconds kCustomerAgain{400};
constexpr std::chrono::seconds kReloading{2};

// "Please Select Company" as the user reads it: lower case with an upper-case first letter.
QString sentenceCase(const QString &text)
{
    QString lower = text.toLower();
    if (!lower.isEmpty())
        lower[0] = lower.at(0).toUpper();
    return lower;
}

void notifyExport(NotificationType type, const QString &body,
                  std::optional<QList<NotificationButtonModel>> buttons = {})
{
    NotificationOptions options;
    options.body = body;
    options.buttons = std::move(buttons);
    showNotification(NotificationModel(type, options));
}

// The bytes after the last ";base64,"; a document that does not decode is refused.
QByteArray decodedDocument(const QString &file)
{
    // The last marker counts. "data:application/pdf;base64,QUJD" leaves "QUJD", which decodes to
    // the three bytes "ABC"; without a marker the whole text is taken as Base64.
    const QLatin1String marker(";base64,");
    const qsizetype at = file.lastIndexOf(marker);
    const QString payload = (at < 0 ? file : file.mid(at + marker.size())).trimmed();
    // The abort flag makes a stray character fail the decoding, where Qt's default would skip it.
    // An empty result is refused as well, so an empty reply cannot pass for a document.
    auto decoded = QByteArray::fromBase64Encoding(payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        throw AppUnknownException(FixedTexts::somethingWentWrong(), 404,
                                  QStringLiteral("The document does not decode"));
    return decoded.decoded;
}

// The active contact person's id; none when nobody is active.
std::optional<QString> activeUserId(const QList<CustomerUserRemoteModel> &users)
{
    // The first active person wins. One without an id gives an empty text, which still counts as a
    // value, so the export goes on.
    for (const CustomerUserRemoteModel &user : users)
        if (user.isActive)
            return user.id.value_or(QString());
    return std::nullopt;
}

} // namespace

// A loading callback to pass to exportQuote or downloadQuoteFile. It captures nothing and looks
// the controller up on each call, so it can be kept and copied freely.
QuoteToolExport::OnLoading QuoteToolExport::appBusy()
{
    return [](bool on) { AppController::instance().setAppBusy(on); };
}

namespace {
// One set for the whole program, made on first use. setHooks replaces it as a whole, and
// newQuoteDraft reads refreshPage from it.
QuoteToolExport::Hooks &quoteToolExportHooks()
{
    static QuoteToolExport::Hooks hooks;
    return hooks;
}
// The quote matrix's cached quotes are dropped, so its pages load them again with the new quote:
// the full list always, the date or filter grouping when one is in use.
void exportRefreshQuoteMatrix()
{
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    matrix.setAllQuotes(std::nullopt);
    const QuoteOrderMatrixFiltersParamsEntity filters = matrix.filters();
    if (filters.isFilteringDates() || filters.isFiltering() || matrix.selectedStatus())
        matrix.setFilteredQuotesData(std::nullopt);
    QuotesAnalysisController::instance().refreshCustomerQuotesAnalysis();
    matrix.invertRefresh();
}
} // namespace

void QuoteToolExport::setHooks(Hooks hooks)
{
    quoteToolExportHooks() = std::move(hooks);
}

// The order matters: the reloading mark goes on before the old quote is dropped, and the number is
// cleared after the drop. The next QuoteToolController::instance() call creates the empty quote
// under the new tag.
void QuoteToolExport::newQuoteDraft()
{
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    manager.setIsReloading(true);
    QuoteToolController::deleteCurrent();
    // The closing page would drop the number; the new quote starts without one.
    manager.setQuoteNumber(std::nullopt);
    QPointer<QuoteToolManagerController> self(&manager);
    QTimer::singleShot(kReloading, &manager, [self] {
        if (self)
            self->setIsReloading(false);
    });
    // Comes last, when the old quote and its number are already gone; without a hook nothing is
    // called.
    if (const std::function<void()> &refresh = quoteToolExportHooks().refreshPage)
        refresh();
}

std::optional<QString> QuoteToolExport::saveDocument(const QuoteResponseRemoteModel &reply, ExportQuoteType type)
{
    // Called only for its check: the bytes are discarded, and a throw here stops a broken document
    // before anything is written. saveServerFile gets the text as the server sent it.
    decodedDocument(reply.file);
    return FileOperations::saveServerFile(reply.file, QuoteExportRequest::documentBaseName(reply.fileName, type),
                                          QuoteExportRequest::documentExtension(type));
}

namespace {

// The contact person the exported quote names: none for a customer outside the quote tool's own,
// the active one for its own. No value when the export stops here: the customer has no contact
// person yet (the notice offers to add one and export again) or none is chosen (focus goes there).
// Throws when the customer's details are not loaded.
std::optional<QString> exportedCustomerUserId(QuoteToolExport::OnLoading onLoading, const QuoteEntity &quote,
                                              ExportQuoteType type, QuoteToolExport::StillShown stillShown)
{
    // An empty text and not nullopt, because exportQuote takes nullopt as the sign to stop. The
    // customer can be dereferenced since exportQuote has already returned for a quote without one.
    if (!StatusColors::isQuoteToolCustomer(quote.customer->type))
        return QString();
    QuoteToolController &controller = QuoteToolController::instance();
    const std::optional<CustomerDetailsRemoteModel> details = controller.customerDetails();
    // Details of another customer are as good as none: their contact person is not this one's.
    if (!details || details->customerId != quote.customer->id)
        throw std::runtime_error("The customer's details are not loaded");
    if (details->cusUserList.isEmpty()) {
        NotificationButtonModel add;
        add.label = Tr::constantAdd() + QLatin1Char(' ') + Tr::constantUser();
        add.primary = true;
        // Everything is captured by value, as the button may be pressed long after this export has
        // ended. The quote is therefore the one from the first attempt, and later edits on the
        // page are not in it.
        add.onPressed = [onLoading, quote, type, stillShown](const NotificationModel &) {
            // Takes parameters instead of captures: a coroutine keeps its parameters in its own
            // frame, while captures would go away with the lambda object, which is gone before the
            // first wait is over.
            auto resume = [](QuoteToolExport::OnLoading onLoading, QuoteEntity quote, ExportQuoteType type,
                             QuoteToolExport::StillShown stillShown) -> QCoro::Task<void> {
                co_await QuoteToolManagerController::instance().handleAddCustomerUser();
                // Adding a person can take a while, so the export is dropped when the caller says
                // it is no longer shown. Without a stillShown callback it goes on.
                if (stillShown && !stillShown())
                    co_return;
                co_await QuoteToolExport::exportQuote(onLoading, quote, type, stillShown);
            };
            launchDetached(resume(onLoading, quote, type, stillShown), QString::fromLatin1(kExportLibrary),
                           QStringLiteral("export after adding a contact person"));
        };
        notifyExport(NotificationType::info, sentenceCase(Tr::constantPleaseAddAtleast1User()),
                     QList<NotificationButtonModel>{add});
        return std::nullopt;
    }
    const std::optional<QString> active = activeUserId(details->cusUserList);
    if (!active)
        controller.handleCustomerUserFocusNodeShortcut();
    return active;
}

// The rate of the quote's currency among the loaded local rates, none when they do not name it.
// Throws when the rates did not load.
QCoro::Task<std::optional<double>> exportedLocalRate(QuoteToolManagerController::LocalCurrencyFuture rates,
                                                     QString currencyName)
{
    // Stays empty when the wait throws, so the failure turns into a message that tells the user to
    // load the rates again.
    std::optional<QuoteToolCurrencyRemoteModel> loaded;
    try {
        loaded = co_await rates.wait();
    } catch (...) {
        // The request's own failure was reported when it failed; the export says what it lacks.
    }
    if (!loaded)
        throw AppUnknownException(Tr::constantExchangeRatesNotLoadedRetryThemBeforeExporting(), 404, QString());
    const QuoteToolCurrencyRemoteModel currencies = *loaded;
    const VDCurrencyEnum currency = SettingsController::getCurrencyEnum(currencyName);
    // A currency the rates do not name is no error: the export goes on without a local rate.
    if (currencies.currencies.contains(currency))
        co_return currencies.currencies.value(currency);
    co_return std::nullopt;
}

// The totals of exactly what is exported, never the last result on screen. Throws when the
// total is below zero.
QCoro::Task<QuoteTotals> exportedTotals(const QuoteEntity &quote)
{
    QList<QuoteSingleProductModel> lines;
    for (const QuoteProductEntity &entity : quote.products)
        lines.append(QuoteSingleProductModel::fromEntity(entity));
    const QuoteTotalsInput input{quote.percentDiscount, quote.amountDiscount, quote.taxEnabled, quote.tax,
                                 quote.shippingAmount};
    const QuoteTotals totals =
        co_await QuoteTotalsCalculator::compute(ProductsController::instance().products(), lines, input);
    // A total of -0.01 stops the export here, before any request is sent; exactly 0 goes through.
    if (totals.grandTotal < 0)
        throw AppUnknownException(Tr::constantQuoteTotalCannotBeNegative(), 404, QString());
    co_return totals;
}

// What the export request tells besides the quote: the rates, who exports, and the totals' texts.
QuoteExportContext exportContext(ExportQuoteType type, std::optional<double> localRate, const QuoteTotals &totals)
{
    const Session session = Session::current();
    const SettingsController &settings = SettingsController::instance();
    // The quote number and the contact person are not filled in here; exportQuote adds both before
    // it builds the request.
    QuoteExportContext context;
    context.aedRate = settings.aedRate();
    context.rmbRate = settings.rmbRate();
    context.inrRate = settings.inrRate();
    context.userId = session.userId;
    context.role = session.role;
    context.type = type;
    context.localRate = localRate;
    context.taxAmountText = QuoteTotalsCalculator::exportText(totals.taxAmt);
    context.discountAmountText = QuoteTotalsCalculator::exportText(totals.discountAmt);
    context.grandTotalText = QuoteTotalsCalculator::exportText(totals.grandTotal);
    return context;
}

} // namespace

QCoro::Task<void> QuoteToolExport::exportQuote(OnLoading onLoading, QuoteEntity quote, ExportQuoteType type,
                                               StillShown stillShown)
{
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    QPointer<QuoteToolManagerController> managerGuard(&manager);
    QPointer<QuoteToolController> controller(&QuoteToolController::instance());
    // Noted before the first wait. A quote that starts without a number is sent without one, even
    // if the manager receives a number while this export is waiting.
    const bool hadNumber = manager.quoteNumber().has_value();

    // Both checks come before the loading state goes on, so they can return without ending it.
    if (!quote.fromCompany) {
        controller->handleFromCompanyFocusNodeShortcut();
        notifyExport(NotificationType::error, sentenceCase(Tr::constantPleaseSelectCompany()));
        co_return;
    }
    if (!quote.customer) {
        controller->handleCustomerFocusNodeShortcut();
        notifyExport(NotificationType::error, sentenceCase(Tr::constantPleaseSelectCustomer()));
        co_return;
    }

    // Remembers that loading was started, so stopLoading reports an end only after a start and at
    // most once, even when a later step calls it again.
    bool busy = false;
    const auto stopLoading = [&] {
        if (busy && onLoading)
            onLoading(false);
        busy = false;
    };
    std::exception_ptr failure;
    try {
        // Settled before loading starts, because a missing contact person ends in a question to
        // the user and not in a request.
        const std::optional<QString> customerUserId = exportedCustomerUserId(onLoading, quote, type, stillShown);
        if (!customerUserId)
            co_return;

        if (onLoading)
            onLoading(true);
        busy = true;
        co_await QCoro::sleepFor(kBeforeRequest);
        if (!managerGuard)
            co_return;

        std::optional<double> localRate;
        // Asked for only when the quote shows the local currency and a rates request exists;
        // otherwise the rate stays empty. The helper takes its arguments by value and so holds its
        // own copies during the wait.
        if (quote.showLocalCurrency && managerGuard->localCurrencyFuture())
            localRate = co_await exportedLocalRate(*managerGuard->localCurrencyFuture(), quote.currency.value);

        const QuoteTotals totals = co_await exportedTotals(quote);
        if (!managerGuard)
            co_return;

        QuoteExportContext context = exportContext(type, localRate, totals);
        context.quoteNumber = hadNumber ? managerGuard->quoteNumber() : std::nullopt;
        context.customerUserId = *customerUserId;
        const QuoteToolExportParamsModel params{QuoteExportRequest::postData(quote, context)};
        const QuoteResponseRemoteModel reply = co_await managerGuard->getQuoteProduct(params);
        if (!managerGuard)
            co_return;

        // The quote is saved under this number from now on, whatever happens to its document.
        managerGuard->setQuoteNumber(reply.quoteNo);
        // Both values are dereferenced below, so a customer lacking either is left out of the
        // recent list.
        if (quote.customer->id && quote.customer->type)
            launchDetached(AppRecentHistoryController::instance().addRecentQuotedCustomer(*quote.customer->id,
                                                                                          *quote.customer->type),
                           QString::fromLatin1(kExportLibrary), QStringLiteral("recent customer"));
        // Only for users with access to the quote matrix. It runs from the event loop with the
        // application as its context, so it neither holds up the saving nor depends on the quote
        // page.
        if (AuthController::instance().accessLevel().quoteMatrix)
            QTimer::singleShot(0, QCoreApplication::instance(), [] { exportRefreshQuoteMatrix(); });

        // The document in a later task.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        std::optional<QString> saved;
        // Has its own try because the server has already saved the quote: a document that fails
        // must not reach the outer catch, which would tell the user that the export failed.
        try {
            saved = saveDocument(reply, type);
        } catch (...) {
            showFailureNotification(std::current_exception(), QString::fromLatin1(kExportLibrary),
                                    QStringLiteral("quote document"));
        }
        // Reached after a failure and after a save that returned nothing. The quote stays open
        // with its number, so exporting it again sends that same number.
        if (!saved) {
            notifyExport(NotificationType::info, Tr::constantQuoteSavedAs() + QLatin1Char(' ') + reply.quoteNo);
            stopLoading();
            co_return;
        }
        const CustomerRemoteModel customer = *quote.customer;
        newQuoteDraft();
        // Runs detached, so the loading state ends without these 400 ms. The instance is looked up
        // after the wait and is therefore the new quote, and writing the customer there sets off
        // its defaults again.
        auto again = [](CustomerRemoteModel customer) -> QCoro::Task<void> {
            co_await QCoro::sleepFor(kCustomerAgain);
            QuoteToolController::instance().setCustomer(customer);
        };
        launchDetached(again(customer), QString::fromLatin1(kExportLibrary),
                       QStringLiteral("customer of the new quote"));
        stopLoading();
        co_return;
    } catch (...) {
        // Kept for after the block, so that the loading state ends before the failure is shown.
        failure = std::current_exception();
    }
    stopLoading();
    showFailureNotification(failure, QString::fromLatin1(kExportLibrary), QStringLiteral("quote export"));
}

QCoro::Task<void> QuoteToolExport::downloadQuoteFile(OnLoading onLoading, QString quoteId, ExportQuoteType type)
{
    if (onLoading)
        onLoading(true);
    QuoteResponseRemoteModel reply;
    try {
        const QuoteToolExportDownloadFileParamsModel params{quoteId, QuoteToolWire::exportTypeName(type)};
        reply = co_await QuoteToolManagerController::instance().getQuoteDownloadFile(params);
    } catch (...) {
        if (onLoading)
            onLoading(false);
        // Reported and then thrown on, so the caller learns that there is no reply. A failure to
        // save further down is only shown, and the coroutine still finishes normally.
        reportUnlessShown(std::current_exception(), QString::fromLatin1(kExportLibrary),
                          QStringLiteral("quote download"));
        throw;
    }
    // A wait of zero length gives the event loop a turn before the document is decoded and
    // written.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    try {
        saveDocument(reply, type);
    } catch (...) {
        showFailureNotification(std::current_exception(), QString::fromLatin1(kExportLibrary),
                                QStringLiteral("quote document"));
    }
    // Reached whether or not the document was saved, since the catch above does not throw on.
    if (onLoading)
        onLoading(false);
}
