/*
 * Builds the actions menu of a quote row and carries out what its entries start. The menu asks
 * which entries the signed-in user may see, turns each into a tile, and gives the tiles taps that
 * launch a coroutine detached, so the tap returns at once. The coroutines talk to the quote matrix
 * controller or the export code and tell the outcome in notifications. They all work on the same
 * quote handle, so a status written by one shows in the row after a redraw. Deletion instead drops
 * the controller's lists and flips its refresh flag.
 */
#include "quote_matrix_quote_actions.h"

#include "controllers/app_busy_guard.h"
#include "l10n/text_accessors.h"
#include "functions/text_case.h"

#include "constants/app_styles.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_quote_reopen.h"
#include "controllers/quote_tool/quote_tool_export.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "widgets/shared/request_sent.h"
#include "core/session.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/params/quote_matrix_params_models.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_status_enum.h"
#include "functions/quote_matrix/quote_matrix_quote_import.h"
#include "functions/quote_matrix/quote_matrix_quote_search.h"
#include "functions/show_notification.h"
#include "widgets/base/show_confirmation_dialog.h"

#include <QWidget>

namespace {

const QString kQuoteActionsLibrary = QStringLiteral("QuoteMatrixQuoteActions");

void quoteActionNotify(NotificationType type, const QString &body)
{
    showNotification(NotificationModel(type, {.body = body}));
}

// The message of an AppException or of a refused reopen, else the generic one.
QString quoteActionMessage(const std::exception_ptr &error)
{
    // Rethrowing is how a std::exception_ptr is sorted by type. The last handler swallows
    // everything else, so control falls out to the generic text. The pointer must not be null;
    // both callers test it first.
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        return e.message();
    } catch (const QuoteMatrixImportError &e) {
        return e.message();
    } catch (...) {
    }
    return Tr::messageBannerSomethingWentWrong();
}

QWidget *quoteStatusDot(const QColor &colour, QWidget *parent)
{
    auto *dot = new QWidget(parent);
    dot->setFixedSize(10, 10);
    // A radius of 5 on a side of 10 pixels draws the square as a full circle.
    dot->setStyleSheet(QStringLiteral("background:%1;border-radius:5px;").arg(AppColors::toCss(colour)));
    return dot;
}

} // namespace

namespace QuoteMatrixQuoteActions {

QList<Entry> entriesFor(const AppAccessLevelEntity &access, const std::optional<QString> &userId,
                        const QuoteMatrixQuoteRemoteModel &quote)
{
    // The order of this list is the order of the menu. A quote-tool user on somebody else's quote
    // gets three entries, both downloads and Edit; on their own quote they get all five.
    QList<Entry> entries{Entry::downloadExcel, Entry::downloadPdf};
    if (!(access.isAdmin || access.quoteTool))
        return entries;
    entries.append(Entry::edit);
    // The id is checked for presence and content before the comparison, so a session without a
    // user cannot match a quote whose creator is blank.
    const bool owner = access.isAdmin || (userId && !userId->isEmpty() && quote.createdBy == userId);
    if (owner)
        entries += {Entry::quoteStatus, Entry::deleteQuote};
    return entries;
}

VDDropDownEntries menu(QWidget *context, QuoteMatrixQuoteRef quote, std::function<void()> redraw)
{
    const AppColors &colors = styles().colors();
    const QString userId = Session::currentSignedIn().userId;
    // An empty session id is passed on as no id at all. The quote is dereferenced here, so the
    // handle must not be null.
    const QList<Entry> entries = entriesFor(AuthController::instance().accessLevel(),
                                            userId.isEmpty() ? std::nullopt : std::optional(userId), *quote);
    // A tap can come after the widget is gone. The guard then reads as null, where the raw pointer
    // would dangle.
    QPointer<QWidget> guard(context);
    VDDropDownEntries out;
    for (Entry entry : entries) {
        VDDropDownTileDataEntity row;
        switch (entry) {
        case Entry::downloadExcel:
            row.title = Tr::constantDownloadExcel();
            row.icon = styles().icons().excel.icon(20, colors.textColor);
            row.shortcut = QKeyCombination(Qt::Key_D);
            row.onTap = [quote](const QVariant &) {
                launchDetached(download(quote, false), kQuoteActionsLibrary, QStringLiteral("download excel"));
            };
            break;
        case Entry::downloadPdf:
            row.title = Tr::buttonDownload() + QStringLiteral(" PDF");
            row.icon = styles().icons().pdf.icon(20, colors.textColor);
            row.shortcut = QKeyCombination(Qt::Key_P);
            row.onTap = [quote](const QVariant &) {
                launchDetached(download(quote, true), kQuoteActionsLibrary, QStringLiteral("download pdf"));
            };
            break;
        case Entry::edit:
            // The row itself is appended only after the switch, so a separator appended here lands
            // above Edit.
            out.append(VDDropDownSeparatorEntity());
            row.title = Tr::constantEdit();
            row.iconGlyph = styles().icons().edit.glyph();
            row.shortcut = QKeyCombination(Qt::Key_E);
            row.onTap = [guard, quote](const QVariant &) {
                launchDetached(reopen(guard, quote), kQuoteActionsLibrary, QStringLiteral("reopen"));
            };
            break;
        case Entry::quoteStatus: {
            row.title = Tr::constantQuoteStatus();
            row.iconGlyph = styles().icons().checklist.glyph();
            // This row gets no tap of its own; the choice is made in its nested items, one for
            // each known status.
            for (const QString &status : QuoteMatrixQuoteStatusEnum::values()) {
                VDDropDownTileDataEntity item;
                item.title = status;
                const QColor colour =
                    QuoteMatrixController::getQuoteStatusColor(status).value_or(colors.mutedTextColor);
                // The dot is made by a factory because its parent widget is known only when the
                // tile is built. The colour is captured by value, since this loop is over by then.
                item.iconWidget = [colour](QWidget *parent) { return quoteStatusDot(colour, parent); };
                // The current status carries a check mark.
                if (quote->status == status)
                    item.title = status + QStringLiteral("  \u2713");
                item.onTap = [quote, status, redraw](const QVariant &) {
                    // Picking the current status is not filtered out; it sends a request like any
                    // other choice.
                    launchDetached(changeStatus(quote, status, redraw), kQuoteActionsLibrary, QStringLiteral("status"));
                };
                row.items.append(item);
            }
            break;
        }
        case Entry::deleteQuote:
            out.append(VDDropDownSeparatorEntity());
            row.title = Tr::constantDelete();
            row.iconGlyph = styles().icons().deleteIcon.glyph();
            row.useErrorColor();
            row.onTap = [guard, quote](const QVariant &) {
                launchDetached(remove(guard, quote), kQuoteActionsLibrary, QStringLiteral("delete"));
            };
            break;
        }
        // Each case breaks to this point, so an entry adds exactly one row, after its separator if
        // it has one.
        out.append(row);
    }
    return out;
}

QCoro::Task<void> changeStatus(QuoteMatrixQuoteRef quote, QString status, std::function<void()> redraw)
{
    // The old value is kept for the rollback, because the new status is written and drawn before
    // the server has answered.
    const std::optional<QString> before = quote->status;
    quote->status = status;
    if (redraw)
        redraw();
    // Capturing by reference holds here: the parameters were taken by value into the coroutine's
    // frame, which lives on across the await.
    const auto request = [&] { return QuoteMatrixController::instance().updateQuoteStatus({quote->quoteId, status}); };
    const std::exception_ptr error = co_await RequestFailure::of(request);
    // A null exception pointer means the request went through, and the status written above simply
    // stays.
    if (!error) {
        quoteActionNotify(NotificationType::success, Tr::constantQuoteStatusUpdated());
        co_return;
    }
    // The redraw has to run a second time, or the row would go on showing the status the server
    // did not take.
    quote->status = before;
    if (redraw)
        redraw();
    // An expected failure gets a fixed text about the status; any other kind of exception goes to
    // the error report instead.
    if (isAppException(error))
        quoteActionNotify(NotificationType::error, Tr::constantFailedToUpdateTheQuoteStatus());
    else
        reportUnexpectedError(error, kQuoteActionsLibrary, QStringLiteral("status"));
}

QCoro::Task<void> reopen(QPointer<QWidget> context, QuoteMatrixQuoteRef quote)
{
    std::exception_ptr error;
    try {
        QuoteMatrixQuoteRef details;
        {
            // The inner scope releases the busy state as soon as the details are there. Without it
            // the app would still count as busy while the confirmation dialog waits for an answer.
            const AppBusyGuard busy;
            details = co_await QuoteMatrixController::instance().getQuoteDetails(quote->quoteNo);
        }
        // This lambda is itself a coroutine and reads its capture from the closure. The closure
        // must outlive the call, which it does as a local of the frame awaiting onEditQMQuote.
        const QuoteMatrixConfirmReplace confirm = [context]() -> QCoro::Task<bool> {
            // The flag is shared between the dialog's callback and this coroutine. It stays false
            // when the dialog ends without a confirmation.
            auto confirmed = std::make_shared<bool>(false);
            const std::function<void()> onConfirm = [confirmed] { *confirmed = true; };
            co_await showConfirmationDialog(context, Tr::constantEdit(),
                                            Tr::constantAreYouSureWantToDiscardTheChanges() + QLatin1Char('?'),
                                            ConfirmationDialogTypeEnum::info, onConfirm);
            co_return *confirmed;
        };
        co_await onEditQMQuote(details, confirm);
    } catch (...) {
        // Failures of the fetch and of the reopen both end here and are told in one place below.
        error = std::current_exception();
    }
    if (error)
        quoteActionNotify(NotificationType::error, quoteActionMessage(error));
}

QCoro::Task<void> remove(QPointer<QWidget> context, QuoteMatrixQuoteRef quote)
{
    const QString symbol = QuoteMatrixQuoteSearch::currencySymbol(quote->currency);
    const std::optional<QString> amount = QuoteMatrixQuoteSearch::amountText(quote->totalPrice);
    const auto row = [](const QString &label, const QString &value) {
        // Label and value are escaped because the message is markup: a company called "A<B" would
        // otherwise break the table. Both go into one arg call, so a "%2" inside the label is not
        // taken for a placeholder.
        return QStringLiteral(
                   "<tr><td style='padding:3px 6px 3px 0'>%1</td><td style='padding:3px 0'><b>%2</b></td></tr>")
            .arg(label.toHtmlEscaped(), value.toHtmlEscaped());
    };
    // A missing company name or total shows as an en dash, so the table keeps its three rows.
    const QString message =
        TextCase::sentenceCase(Tr::constantAreYouSureYouWantToDeleteTheQuote() + QStringLiteral("?. "))
        + Tr::constantThisActionCannotBeUndone() + QStringLiteral(".<br><br><table>")
        + row(TextCase::sentenceCase(Tr::constantQuoteNumber() + QStringLiteral(": ")), quote->quoteNo)
        + row(Tr::constantCompany() + QLatin1Char(':'),
              quote->customer && quote->customer->name ? *quote->customer->name : QStringLiteral("\u2013"))
        + row(TextCase::sentenceCase(Tr::constantGrandTotal() + QLatin1Char(':')),
              amount ? symbol + *amount : QStringLiteral("\u2013"))
        + QStringLiteral("</table>");
    auto confirmed = std::make_shared<bool>(false);
    const std::function<void()> onConfirm = [confirmed] { *confirmed = true; };
    co_await showConfirmationDialog(context, TextCase::sentenceCase(Tr::constantDeleteQuote() + QLatin1Char('?')),
                                    message, ConfirmationDialogTypeEnum::delete_, onConfirm);
    // Nothing has been sent up to here, so leaving the dialog without confirming has no effect.
    if (!*confirmed)
        co_return;
    // A failed deletion has already been told by sendDeletion; the lists stay as they are.
    if (!co_await sendDeletion(quote, kQuoteActionsLibrary))
        co_return;
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    // Both lists are dropped before the refresh flag flips, so that whatever reacts to the flip
    // does not find the deleted quote in them.
    matrix.setAllQuotes(std::nullopt);
    matrix.setFilteredQuotesData(std::nullopt);
    matrix.invertRefresh();
    quoteActionNotify(NotificationType::success, QLatin1Char('"') + quote->quoteNo + QStringLiteral("\" ")
                                                     + Tr::constantQuoteDeletedSuccessfully() + QLatin1Char('.'));
}

QCoro::Task<bool> sendDeletion(QuoteMatrixQuoteRef quote, QString library)
{
    // The parameters are a local of the coroutine because the request lambda refers to them while
    // it is awaited.
    const QuoteMatrixDeleteQuoteParamsModel params{quote->quoteId};
    const auto request = [&] { return QuoteMatrixController::instance().deleteQuote(params); };
    co_return co_await RequestFailure::sent(request, library, QStringLiteral("delete"), RequestFailure::Busy::app);
}

QCoro::Task<void> download(QuoteMatrixQuoteRef quote, bool pdf)
{
    const ExportQuoteType type = pdf ? ExportQuoteType::pdf : ExportQuoteType::excel;
    const auto request = [&] {
        return QuoteToolExport::downloadQuoteFile(QuoteToolExport::appBusy(), quote->quoteId, type);
    };
    const std::exception_ptr error = co_await RequestFailure::of(request);
    // Only a failure is told here; a finished download brings no notification from this function.
    if (error)
        quoteActionNotify(NotificationType::error, quoteActionMessage(error));
}

} // namespace QuoteMatrixQuoteActions
