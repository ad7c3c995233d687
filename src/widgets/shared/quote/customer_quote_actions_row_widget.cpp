/*
 * Builds the row of actions for one quote (status, edit, delete, download) and runs what each of
 * them starts. A watch on the signed-in user's access level rebuilds the row: controlsFor picks
 * the controls, and rebuild creates them and connects them to their handlers. The longer work runs
 * in detached coroutines that hold the shared quote, and where needed a guarded window pointer,
 * but not the row, so they can finish after the row is gone. Deleting a quote or changing its
 * status also updates the quote matrix controller's lists, so other views do not keep the old
 * state.
 */
#include "customer_quote_actions_row_widget.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "controllers/quote_tool/quote_tool_export.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "controllers/root_controller.h"
#include "core/detached_task.h"
#include "core/reactive.h"
#include "core/session.h"
#include "data/models/general/notification_model.h"
#include "functions/analysis/customer_order_figures.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "widgets/shared/order/order_matrix_order_actions.h"
#include "widgets/shared/quote/quote_matrix_quote_actions.h"
#include "functions/text_case.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/shared/comman/quote_status_selector_widget.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>

namespace {

const QString kQuoteActionsRowLibrary = QStringLiteral("CustomerQuoteActionsRowWidget");

// One set for all rows, created on first use and returned by reference so that callers change the
// same set. It has no lock, so its callers have to share one thread.
QSet<QString> &quoteActionsInFlight()
{
    static QSet<QString> running;
    return running;
}

// Asks for confirmation, sends the deletion, then clears what still refers to the quote. Both
// parameters are taken by value because the coroutine outlives the call that started it.
QCoro::Task<void> quoteActionDelete(QuoteMatrixQuoteRef quote, QPointer<QWidget> window)
{
    // A second press for the same quote ends here while the first run is still asking or sending.
    // The check comes before the guard is made, so this early exit does not remove the first run's
    // entry.
    if (quoteActionsInFlight().contains(quote->quoteId))
        co_return;
    quoteActionsInFlight().insert(quote->quoteId);
    const QString id = quote->quoteId;
    // Frees the id on every way out: refusal, failed deletion, exception or normal end. Without it
    // the quote could not be deleted again until the program restarts.
    const auto release = qScopeGuard([id] { quoteActionsInFlight().remove(id); });
    using TextCase::sentenceCase;
    const QString dash = QStringLiteral("\u2013");
    const QString company = quote->customer && quote->customer->name ? *quote->customer->name : dash;
    // A missing total and one of only spaces both show the dash: "  " trims to empty, while "120"
    // goes to the formatter with the quote's currency.
    const QString total = quote->totalPrice && !quote->totalPrice->trimmed().isEmpty()
                              ? CustomerOrderFigures::amountOrDash(quote->totalPrice, quote->currency)
                              : dash;
    const QString message = OrderMatrixOrderActions::deletionMessage(
        Tr::constantAreYouSureYouWantToDeleteTheQuote(),
        {{sentenceCase(Tr::constantQuoteNumber() + QLatin1Char(':')), quote->quoteNo},
         {Tr::constantCompany() + QLatin1Char(':'), company},
         {sentenceCase(Tr::constantGrandTotal() + QLatin1Char(':')), total}});
    // The panel goes while the question is open.
    QuotesAnalysisController &analysis = QuotesAnalysisController::instance();
    // Both values are copied before the two calls below clear them, since the copies are what
    // brings the panel back after the answer.
    const std::optional<CustomerAnalysisParamsEntity> customer = analysis.customerAnalysisParams();
    const std::optional<CustomerAnalysisQuoteSource> selected = analysis.selectedQuote();
    analysis.setCustomerAnalysisParams(std::nullopt);
    analysis.setSelectedQuote(std::nullopt);
    const OrderMatrixOrderActions::Confirm ask = OrderMatrixOrderActions::dialogConfirm(window);
    const QString title = sentenceCase(Tr::constantDeleteQuote() + QLatin1Char('?'));
    const bool confirmed =
        co_await ask(title, message, ConfirmationDialogTypeEnum::delete_, std::nullopt, std::nullopt);
    // Looked up again after the wait, so nothing past the suspension relies on the reference taken
    // before it.
    QuotesAnalysisController &again = QuotesAnalysisController::instance();
    // The customer comes back whatever the answer, but the selected quote only on refusal, so a
    // confirmed deletion does not select the quote again.
    again.setCustomerAnalysisParams(customer);
    if (!confirmed) {
        CustomerAnalysisQuoteSource self;
        self.detail =
            QJsonObject{{QStringLiteral("quote_id"), quote->quoteId}, {QStringLiteral("quote_no"), quote->quoteNo}};
        // When no quote was selected before, this one is selected by its id and number.
        again.setSelectedQuote(selected ? selected : std::optional(self));
        co_return;
    }
    // On a false result the matrix lists and the working quote stay as they are and no success
    // message is shown.
    if (!co_await QuoteMatrixQuoteActions::sendDeletion(quote, kQuoteActionsRowLibrary))
        co_return;
    // The quote tool's working quote was the deleted one: a new one in its place.
    if (QuoteToolManagerController::instance().quoteNumber() == quote->quoteNo
        && RootController::instance().sideBarEnum() == SideBarEnum::quoteTool)
        QuoteToolExport::newQuoteDraft();
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    // The lists are emptied before invertRefresh, so whatever responds to it does not find the
    // deleted quote in them.
    matrix.setAllQuotes(std::nullopt);
    matrix.setFilteredQuotesData(std::nullopt);
    matrix.invertRefresh();
    QuotesAnalysisController::instance().refreshCustomerQuotesAnalysis();
    showNotification(NotificationModel(NotificationType::success,
                                       {.body = QLatin1Char('"') + quote->quoteNo + QStringLiteral("\" ")
                                                + Tr::constantQuoteDeletedSuccessfully() + QLatin1Char('.')}));
}

// The quote matrix's cached list takes a changed status in place.
QCoro::Task<void> quoteActionKeepMatrixInStep(QString quoteId, std::optional<QString> status)
{
    const std::optional<QuoteMatrixController::QuoteListResult> cached = QuoteMatrixController::instance().allQuotes();
    if (!cached)
        co_return;
    QuoteMatrixQuoteList list;
    try {
        list = co_await cached->wait();
    } catch (...) {
        // A list that failed to load has no entry to change, so the failure ends quietly here.
        co_return;
    }
    bool found = false;
    for (QuoteMatrixQuoteRef &entry : list)
        if (entry && entry->quoteId == quoteId) {
            // The entry is replaced by a changed copy, so other holders of the old object keep
            // their values. The loop goes on after a match, so duplicates of the id change too.
            auto changed = std::make_shared<QuoteMatrixQuoteRemoteModel>(*entry);
            changed->status = status;
            entry = changed;
            found = true;
        }
    // With no match the controller is left alone and no refresh is set off.
    if (!found)
        co_return;
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    matrix.setAllQuotes(QuoteMatrixController::QuoteListResult::ready(list));
    matrix.invertRefresh();
}

} // namespace

// Returns the controls in display order, as rebuild adds them in list order. A creator without
// quote tool access gets delete and download; another user with that access gets edit and
// download; an admin without it gets status, delete and download.
QList<CustomerQuoteActionsRowWidget::Control>
CustomerQuoteActionsRowWidget::controlsFor(const AppAccessLevelEntity &access, const std::optional<QString> &userId,
                                           const QuoteMatrixQuoteRemoteModel &quote)
{
    // The creator test needs both ids, equal and not empty.
    const bool creator =
        userId && !userId->isEmpty() && quote.createdBy && !quote.createdBy->isEmpty() && *quote.createdBy == *userId;
    const bool owner = access.isAdmin || creator;
    QList<Control> out;
    if (owner && (access.isAdmin || access.quoteTool))
        out << Control::status;
    if (access.quoteTool)
        out << Control::edit;
    if (owner)
        out << Control::deleteQuote;
    out << Control::download;
    return out;
}

// The quote must not be null, because rebuild dereferences it. The layout is installed before the
// watch starts, since rebuild fetches it through layout().
CustomerQuoteActionsRowWidget::CustomerQuoteActionsRowWidget(QuoteMatrixQuoteRef quote,
                                                             std::function<void()> onStatusChanged, QWidget *parent)
    : QWidget(parent), m_quote(std::move(quote)), m_onStatusChanged(std::move(onStatusChanged))
{
    setObjectName(QStringLiteral("customerQuoteActions"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // The controls follow the signed-in user's rights while the tile is shown.
    Reactive::watch<AppAccessLevelEntity>(
        this, [] { return AuthController::instance().accessLevel(); },
        [this](const AppAccessLevelEntity &access) { rebuild(access); });
}

void CustomerQuoteActionsRowWidget::rebuild(const AppAccessLevelEntity &access)
{
    auto *row = static_cast<QHBoxLayout *>(layout());
    // The old widgets are hidden at once but deleted later, so a button whose handler is still
    // running is not destroyed under it. The pointers kept to them are reset right after.
    VDLayoutItems::clear(row, VDLayoutItems::Widgets::hideThenDeleteLater);
    m_controls.clear();
    m_downloads = nullptr;
    const AppIcons &icons = styles().icons();
    const std::function<void()> onStatusChanged = m_onStatusChanged;
    const QString userId = Session::currentSignedIn().userId;
    // An empty user id is passed as no id, which controlsFor never takes for the creator.
    const QList<Control> shown = controlsFor(access, userId.isEmpty() ? std::nullopt : std::optional(userId), *m_quote);
    // Creates a button and records it under its control, but leaves adding it to a layout to the
    // caller. A destructive button takes the error colour only while hovered.
    const auto iconButton = [this](Control which, const QString &glyph, const QString &tooltip, bool destructive) {
        auto *button = new VDTertiaryTextButton(QString(), this);
        button->setIconGlyph(glyph);
        button->setIconSize(AppTypeScale::sectionTitle);
        button->setTooltipText(tooltip);
        button->setColorProperty([destructive](const VDButtonState &state) {
            return destructive && state.hovered ? styles().colors().errorColor : styles().colors().mutedTextColor;
        });
        m_controls.insert(which, button);
        return button;
    };
    for (Control which : shown) {
        switch (which) {
        case Control::status: {
            // The handler captures the shared quote and the callback by value, not the row.
            QuoteMatrixQuoteRef quoteRef = m_quote;
            auto *selector = new MatrixStatusSelectorWidget(
                m_quote->status,
                [quoteRef, onStatusChanged](const QString &status) {
                    // Written first, so that both the callback and the matrix update below see the
                    // new status.
                    quoteRef->status = status;
                    if (onStatusChanged)
                        onStatusChanged();
                    launchDetached(quoteActionKeepMatrixInStep(quoteRef->quoteId, quoteRef->status),
                                   kQuoteActionsRowLibrary, QStringLiteral("status"));
                },
                quoteStatusSelectorLook(m_quote), this);
            m_controls.insert(which, selector);
            row->addWidget(selector);
            row->addSpacing(10);
            break;
        }
        case Control::edit:
            iconButton(which, icons.edit.glyph(), Tr::constantEdit(), false)->setOnPressed([this] { edit(); });
            row->addWidget(m_controls.value(which));
            break;
        case Control::deleteQuote:
            iconButton(which, icons.deleteIcon.glyph(), Tr::constantDelete(), true)->setOnPressed([this] { remove(); });
            row->addWidget(m_controls.value(which));
            break;
        case Control::download: {
            row->addSpacing(4);
            auto *holder = new QWidget(this);
            auto *pair = VDLayoutItems::tight(new QHBoxLayout(holder));
            VDTertiaryTextButton *excel = iconButton(which, icons.excel.glyph(), Tr::constantDownloadExcel(), false);
            // The spreadsheet icon is an image, drawn as it is (it has no glyph).
            if (!icons.excel.isGlyph())
                excel->setIcon(icons.excel.icon(int(AppTypeScale::sectionTitle), styles().colors().mutedTextColor));
            // iconButton made the button a child of the row; under the holder it is removed
            // together with the menu button.
            excel->setParent(holder);
            excel->setOnPressed([this] { download(false); });
            pair->addWidget(excel);
            auto *more = new VDTertiaryTextButton(QString(), holder);
            more->setIconGlyph(icons.chevronDown.glyph());
            more->setIconSize(AppTypeScale::control);
            more->setColorProperty([](const VDButtonState &) { return styles().colors().mutedTextColor; });
            m_downloads = new VDDropdownWidget(more, holder);
            // The menu entries check a guarded pointer, so a choice made after the row is gone
            // does nothing.
            QPointer<CustomerQuoteActionsRowWidget> self(this);
            VDDropDownTileDataEntity sheet;
            sheet.title = Tr::constantDownloadExcel();
            sheet.icon = icons.excel.icon(18, styles().colors().mutedTextColor);
            sheet.onTap = [self](const QVariant &) {
                if (self)
                    self->download(false);
            };
            VDDropDownTileDataEntity pdf;
            pdf.title = Tr::buttonDownload() + QStringLiteral(" PDF");
            pdf.icon = icons.pdf.icon(18, styles().colors().mutedTextColor);
            pdf.onTap = [self](const QVariant &) {
                if (self)
                    self->download(true);
            };
            m_downloads->setEntries({sheet, pdf});
            pair->addWidget(m_downloads);
            row->addWidget(holder);
            // Takes the place of the Excel button that iconButton stored, so a lookup of download
            // gives the whole pair.
            m_controls.insert(which, holder);
            break;
        }
        }
    }
    // Takes up the spare width, keeping the controls together at the leading edge.
    row->addStretch(1);
}

void CustomerQuoteActionsRowWidget::edit()
{
    // Failures are told by the quote matrix's own reopen; nothing leaves this handler.
    launchDetached(QuoteMatrixQuoteActions::reopen(QPointer<QWidget>(window()), m_quote), kQuoteActionsRowLibrary,
                   QStringLiteral("edit"));
}

void CustomerQuoteActionsRowWidget::remove()
{
    // Needs no check for repeated presses, as quoteActionDelete turns them away by quote id.
    launchDetached(quoteActionDelete(m_quote, QPointer<QWidget>(window())), kQuoteActionsRowLibrary,
                   QStringLiteral("delete"));
}

// The Excel button and the first menu entry both pass false; only the PDF entry passes true.
void CustomerQuoteActionsRowWidget::download(bool pdf)
{
    launchDetached(QuoteMatrixQuoteActions::download(m_quote, pdf), kQuoteActionsRowLibrary,
                   QStringLiteral("download"));
}
