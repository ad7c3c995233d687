/*
 * Carries out the actions on a CRM customer, from releasing and locking to quotes, editing,
 * follow-ups and labels. Releasing and locking first ask with an HTML message built from the
 * customer's data; confirming starts a detached request through crmRunReported, which turns a
 * failure into a notification. Actions that borrow another section's editor set shared controller
 * state, wait for the editor to close and then put that state back. Controllers and dialogs can go
 * while a coroutine is suspended, so steps after a wait look controllers up again or test a
 * guarded pointer.
 */
#include "crm_global_functions.h"

#include "functions/failure_notification.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "core/request_failure.h"
#include "core/shared_task.h"
#include "presentations/menu/crm/crm_signed_in.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/params/crm_params_models.h"
#include "functions/show_notification.h"
#include "functions/status_colors.h"
#include "l10n/app_date_format.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/details/crm_customer_followups_floating_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_widget.h"
#include "presentations/menu/quote_tool/widgets/add_edit_customer_widget.h"
#include "presentations/root/root_routes.h"
#include "widgets/base/show_confirmation_dialog.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace {

const QString kCrmActionsLibrary = QStringLiteral("crm");

// Runs a confirmed request's body; reports its failure as the actions do and calls onLoading(false).
QCoro::Task<void> crmRunReported(std::function<QCoro::Task<void>()> body, CRMGlobalFunctions::Loading onLoading,
                                 QString context)
{
    // The failure comes back as a value instead of being thrown; a null pointer means that the
    // body ran to its end.
    const std::exception_ptr error = co_await RequestFailure::of(std::move(body));
    if (!error)
        co_return;
    // On success the body has already ended the loading state itself, so this is only for a body
    // that stopped early. The callback may be empty.
    if (onLoading)
        onLoading(false);
    showFailureNotification(error, kCrmActionsLibrary, context);
}

// After a save in another section's editor: the CRM lists and details load again, unless the CRM
// has gone meanwhile (it goes at sign-out).
void crmRefreshListsAndDetails()
{
    if (auto *crm = ControllerRegistry::find<CRMController>())
        crm->refreshListsAndDetails();
}

QString crmCell(const QString &html, const QString &style = QString())
{
    // The html goes in as it is, so callers must escape plain text first. With gaps of 4 and 12
    // the padding reads "4px 12px 4px 0". Replacing all the places in one call keeps a "%1" inside
    // a customer's text from being taken for a placeholder.
    return QStringLiteral("<td style=\"padding: %1px %2px %1px 0; %3\">%4</td>")
        .arg(QString::number(AppSpacing::textGap), QString::number(AppSpacing::groupGap), style, html);
}

// A row of the table, its two cells swapped in a right-to-left interface so that the labels
// stand at the right (rich-text tables keep their columns left to right).
QString crmRow(const QString &label, const QString &value)
{
    // The label is escaped and wrapped here, whereas the value must already be a finished cell
    // from crmCell.
    const QString labelCell = crmCell(label.toHtmlEscaped(), QStringLiteral("white-space: nowrap;"));
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft)
        return QStringLiteral("<tr>%1%2</tr>").arg(value, labelCell);
    return QStringLiteral("<tr>%1%2</tr>").arg(labelCell, value);
}

QString crmColorName(const QColor &color)
{
    // Leaves the alpha out: 0xFF424250 becomes "#424250".
    return color.name(QColor::HexRgb);
}

} // namespace

QString CRMGlobalFunctions::confirmationMessage(const CrmCustomerActionSubject &subject, const QString &question,
                                                bool releaseWarning)
{
    const QString text = crmColorName(QColor::fromRgba(0xFF424250));
    // A status without a colour of its own gets the fallback; the same colour serves the status
    // badge and the lock line further down.
    const QColor statusColor =
        CRMController::getCustomerStatusColor(subject.status).value_or(QColor::fromRgba(0xFF9B9BAF));
    // Right to left as the interface is: the table's columns mirrored with the text.
    const QString dir =
        QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr");
    // The question mark is added here, so callers pass the question without one.
    QString html = QStringLiteral("<div dir=\"%3\" style=\"color: %1; %5\">%2?<br><br><table dir=\"%3\" align=\"%4\">")
                       .arg(text, question.toHtmlEscaped(), dir,
                            dir == QLatin1String("rtl") ? QStringLiteral("right") : QStringLiteral("left"),
                            AppTypeScale::fontSizeCss(AppTypeScale::body));
    html += crmRow(
        Tr::constantCompanyName() + QLatin1Char(':'),
        crmCell(QStringLiteral("<span style=\"%1\">%2</span>")
                    .arg(AppTypeScale::fontSizeCss(AppTypeScale::emphasis), subject.customerName.toHtmlEscaped())));
    // Either the name or the code is enough for the row. "Germany" with "de" shows "Germany (DE)",
    // "de" alone shows "DE", and a name alone stays as it is.
    if ((subject.country && !subject.country->isEmpty()) || (subject.countryIso2 && !subject.countryIso2->isEmpty())) {
        QString country = subject.country.value_or(QString());
        if (subject.countryIso2 && !subject.countryIso2->isEmpty())
            country = country.isEmpty() ? subject.countryIso2->toUpper()
                                        : country + QStringLiteral(" (%1)").arg(subject.countryIso2->toUpper());
        html += crmRow(Tr::constantCountry() + QLatin1Char(':'), crmCell(country.toHtmlEscaped()));
    }
    const QString status = subject.status.value_or(QString());
    // An empty status shows a dash. The non-breaking spaces widen the coloured background on both
    // sides of the text.
    html += crmRow(
        Tr::constantStatus() + QLatin1Char(':'),
        crmCell(QStringLiteral(
                    "<span style=\"color: #FFFFFF; background-color: %1; font-weight: 600;\">&nbsp;%2&nbsp;</span>")
                    .arg(crmColorName(statusColor), status.isEmpty() ? QStringLiteral("–") : status.toHtmlEscaped())));
    // A customer whose status is exactly "Open" gets no such row, even when a name is set.
    if (subject.amName && !subject.amName->isEmpty() && status != QLatin1String("Open"))
        html += crmRow(QStringLiteral("AM:"), crmCell(subject.amName->toHtmlEscaped()));
    html += QStringLiteral("</table>");
    // Releasing asks for this part and locking does not; it also needs a customer that is locked
    // now.
    if (releaseWarning && subject.locked) {
        // Converts to local time before taking the date, so the day is the user's own: 23:30 UTC
        // on 1 March shows as 2 March at UTC+2.
        const auto day = [](const std::optional<QDateTime> &at) {
            return at ? AppDateFormat::format(at->toLocalTime().date(), QStringLiteral("MMM dd, yyyy"))
                      : QStringLiteral("N/A");
        };
        html += QStringLiteral(
                    "<p dir=\"%8\" style=\"color: %1;\">%2 %3 &nbsp;<span style=\"%9\">(%4: %5 · %6: %7)</span></p>")
                    .arg(crmColorName(statusColor), status.toHtmlEscaped(), Tr::constantLock().toHtmlEscaped(),
                         Tr::constantLockDate().toHtmlEscaped(), day(subject.lockDate),
                         Tr::constantReleaseDate().toHtmlEscaped(), day(subject.releaseDate), dir,
                         AppTypeScale::fontSizeCss(AppTypeScale::caption));
        // Italics only where the font has slanted glyphs for the script (not for Arabic).
        const QString warning = Tr::constantThisCustomerWillBeUnlockedAutomaticallyUponRelease();
        const bool slanted = !warning.isRightToLeft();
        html += QStringLiteral("<p dir=\"%1\" style=\"color: #DF514C;\">%2%3%4</p>")
                    .arg(dir, slanted ? QStringLiteral("<i>") : QString(), warning.toHtmlEscaped(),
                         slanted ? QStringLiteral("</i>") : QString());
    }
    return html + QStringLiteral("</div>");
}

// There are three outcomes: nothing for an absent or unlisted status, default-constructed settings
// for a listed status while no lock settings are available, and otherwise the four figures that
// belong to the status.
std::optional<CrmStatusLockSettings> CRMGlobalFunctions::getStatusLockSettingsData(const std::optional<QString> &status)
{
    if (!status)
        return std::nullopt;
    const CRMController *crm = ControllerRegistry::find<CRMController>();
    const std::optional<CrmLockSettingsModel> s = crm ? crm->lockSettings() : std::nullopt;
    // Takes pointers to members, so each status below only names its four fields and the case of
    // absent settings is handled in one place.
    const auto pick = [&s](auto count, auto current, auto limit, auto relock) {
        if (!s)
            return CrmStatusLockSettings{};
        return CrmStatusLockSettings{(*s).*count, (*s).*current, (*s).*limit, (*s).*relock};
    };
    using M = CrmLockSettingsModel;
    if (*status == QLatin1String("PO"))
        return pick(&M::poCount, &M::currPoCount, &M::poLockLimit, &M::poRelockLimit);
    if (*status == QLatin1String("Quoted"))
        return pick(&M::quotedCount, &M::currQuotedCount, &M::quotedLockLimit, &M::quotedRelockLimit);
    // "Open" has no figures of its own and shares those of "Prospect".
    if (*status == QLatin1String("Prospect") || *status == QLatin1String("Open"))
        return pick(&M::prospectCount, &M::currProspectCount, &M::prospectLockLimit, &M::prospectRelockLimit);
    return std::nullopt;
}

// Returns whether locking is allowed and, if not, the text that says why. Admins may always lock;
// for others a missing unlock date or a status without settings also allows it, since there is
// then no waiting time to work out.
std::pair<bool, QString> CRMGlobalFunctions::checkLockButtonStatus(const std::optional<QString> &status,
                                                                   const std::optional<QDateTime> &lastUnlockDate,
                                                                   QDate today)
{
    if (AuthController::instance().accessLevel().isAdmin)
        return {true, QString()};
    const std::optional<CrmStatusLockSettings> settings = getStatusLockSettingsData(status);
    if (!settings || !lastUnlockDate)
        return {true, QString()};
    // Counts from the start of the local day, so the hour of the unlocking does not matter: 17:00
    // on 3 March counts as 3 March 00:00.
    const QDateTime unlockDay(lastUnlockDate->toLocalTime().date(), QTime(0, 0));
    const std::optional<QDateTime> relock = CRMController::getCrmCustomerRelockDate(unlockDay, settings->relockPeriod);
    // The relock day itself is allowed. If it works out as 10 March, 9 March is refused and 10
    // March is not.
    if (relock && today < relock->date()) {
        const QString date = AppDateFormat::format(relock->date(), QStringLiteral("MMM dd, yyyy"));
        return {false, Tr::constantYouCannotRelockThisCustomerUntil(date)};
    }
    return {true, QString()};
}

// The returned task covers the question only. The request runs detached once confirmed, so a
// caller that needs its result must use onDone and onLoading.
QCoro::Task<void> CRMGlobalFunctions::releaseCustomer(QWidget *context, CrmCustomerActionSubject subject,
                                                      std::function<void()> onDone, Loading onLoading,
                                                      std::optional<LoginProfileLocalModel> profile)
{
    const QString message =
        confirmationMessage(subject, Tr::constantAreYouSureWantToReleaseThisCustomerToOpenPool(), true);
    const auto confirmed = [subject, onDone, onLoading, profile] {
        // The captures live in this function object and not in the coroutine's frame, so the
        // object has to outlast the request; crmRunReported receives its own copy. Everything is
        // captured by value because the request can run on after the dialog's coroutine has ended.
        std::function<QCoro::Task<void>()> body = [subject, onDone, onLoading, profile]() -> QCoro::Task<void> {
            if (onLoading)
                onLoading(true);
            CrmReleaseCustomerApiParamsModel params{CrmIdentityParams::fromProfile(profile), subject.customerId,
                                                    subject.customerType};
            co_await CRMController::instance().releaseCustomer(params);
            // Loading ends before onDone runs. If onDone throws, crmRunReported calls
            // onLoading(false) once more, so the callback must bear a repeat.
            if (onLoading)
                onLoading(false);
            if (onDone)
                onDone();
            // Looked up again after the wait, as the controller may have gone in the meantime; the
            // tab counts are then simply left alone.
            if (auto *crm = ControllerRegistry::find<CRMController>())
                crm->toggleRefreshTabCounts();
            showNotification(NotificationModel(NotificationType::success,
                                               {.body = Tr::constantCustomerSuccessfullyReleasedToTheOpenPool()}));
        };
        launchDetached(crmRunReported(body, onLoading, QStringLiteral("releasing a customer")), kCrmActionsLibrary);
    };
    ConfirmationDialogOptions options;
    options.confirmButtonTitle = Tr::constantRelease();
    options.cancelButtonTitle = Tr::buttonCancel();
    co_await showConfirmationDialog(context, Tr::constantReleaseCustomer() + QLatin1Char('?'), message,
                                    ConfirmationDialogTypeEnum::delete_, confirmed, options);
}

// One path serves both directions: `lock` picks the question, title, button, dialog type and
// success text, and is sent along with the request.
QCoro::Task<void> CRMGlobalFunctions::onLockUnlockTogglePressed(QWidget *context, CrmCustomerActionSubject subject,
                                                                std::optional<QString> lockFor, Loading onLoading,
                                                                std::function<void(const CrmLeadRemoteModel &)> onDone,
                                                                std::optional<LoginProfileLocalModel> profile,
                                                                bool lock)
{
    const QString question =
        lock ? Tr::constantAreYouSureWantToLockThisCustomer() : Tr::constantAreYouSureWantToUnlockThisCustomer();
    const QString message = confirmationMessage(subject, question, false);
    const auto confirmed = [subject, lockFor, onLoading, onDone, profile, lock] {
        std::function<QCoro::Task<void>()> body = [subject, lockFor, onLoading, onDone, profile,
                                                   lock]() -> QCoro::Task<void> {
            if (onLoading)
                onLoading(true);
            CrmLockUnlockApiParamsModel params{CrmIdentityParams::fromProfile(profile), subject.customerId,
                                               subject.customerType, lock, lockFor};
            // The row in the answer is handed to onDone, so the caller can show the new state from
            // it.
            const CrmLeadRemoteModel row = co_await CRMController::instance().lockUnlockToggle(params);
            if (onDone)
                onDone(row);
            if (auto *crm = ControllerRegistry::find<CRMController>())
                crm->toggleRefreshTabCounts();
            showNotification(NotificationModel(NotificationType::success,
                                               {.body = lock ? Tr::constantCustomerLockedSuccessfully()
                                                             : Tr::constantCustomerUnlockedSuccessfully()}));
            // Unlike in the release action, loading ends last here, after the row has been handed
            // over and the success shown.
            if (onLoading)
                onLoading(false);
        };
        launchDetached(crmRunReported(body, onLoading, QStringLiteral("locking or unlocking a customer")),
                       kCrmActionsLibrary);
    };
    ConfirmationDialogOptions options;
    options.confirmButtonTitle = lock ? Tr::constantLock() : Tr::constantUnlock();
    options.cancelButtonTitle = Tr::buttonCancel();
    const QString title = (lock ? Tr::constantLockCustomer() : Tr::constantUnlockCustomer()) + QLatin1Char('?');
    // Unlocking is asked in the same dialog type as releasing.
    const ConfirmationDialogTypeEnum type =
        lock ? ConfirmationDialogTypeEnum::success : ConfirmationDialogTypeEnum::delete_;
    co_await showConfirmationDialog(context, title, message, type, confirmed, options);
}

QCoro::Task<void> CRMGlobalFunctions::onCreatePOPressed(QWidget *context, QString customerId, QString customerName,
                                                        QString customerType)
{
    OrderMatrixController &orders = OrderMatrixController::instance();
    // Set before the editor opens, so that the customer is already in place while it is being
    // built.
    orders.setNewPOCustomer(OrderMatrixNewPOCustomer{customerId, customerName, customerType});
    QWidget *window = context ? context->window() : nullptr;
    std::function<void(bool)> onDone = OrderMatrixAddEditPOWidget::afterSave(crmRefreshListsAndDetails);
    OrderMatrixAddEditPOWidget *editor = OrderMatrixAddEditPOWidget::open(window, std::nullopt, std::nullopt, onDone);
    // The task stays suspended until the editor is destroyed, however it was closed. If none was
    // opened, the customer is cleared at once.
    if (editor)
        co_await qCoro(editor, &QObject::destroyed);
    // Clears the customer so that a later new PO does not start with this one. The controller is
    // looked up again because the reference taken above may no longer be valid after the wait.
    if (auto *live = ControllerRegistry::find<OrderMatrixController>())
        live->setNewPOCustomer(std::nullopt);
}

void CRMGlobalFunctions::onCreateNewQuotePressed(QWidget *context, QString customerId, QString customerName,
                                                 QString customerType, Loading onLoading)
{
    // The coroutine below captures nothing and takes its data as parameters. Parameters are copied
    // into its frame, while captures would be lost with the lambda when this function returns.
    Q_UNUSED(context)
    const auto task = [](QString id, QString name, QString type, Loading loading) -> QCoro::Task<void> {
        if (RootController::instance().sideBarEnum() != SideBarEnum::quoteTool)
            RootRoutes::goToSection(SideBarEnum::quoteTool);
        // Gives the section change time to take effect; the quote tool's controller is asked for
        // only after this pause and the customer load, and may still be absent.
        co_await QCoro::sleepFor(std::chrono::milliseconds(200));
        if (loading)
            loading(true);
        std::optional<CustomerRemoteModel> found;
        try {
            const QList<CustomerRemoteModel> customers =
                co_await QuoteToolManagerController::instance().loadCustomerAndPartners(name.trimmed());
            for (const CustomerRemoteModel &c : customers) {
                // The list was loaded by name, so the id and the type must both match. Types are
                // compared after getCustomerType has mapped them, which lets different spellings
                // of one type agree. The first match wins.
                if (c.id == id && StatusColors::getCustomerType(c.type) == StatusColors::getCustomerType(type)) {
                    found = c;
                    break;
                }
            }
        } catch (...) {
            // A failed load counts as no match and leads to the same advice to pick the customer
            // by hand.
            found.reset();
        }
        QuoteToolController *quote = QuoteToolController::current();
        // Both are needed: a customer that was found but has no quote tool to receive it also ends
        // in the message below.
        if (found && quote) {
            quote->setCustomer(found);
            if (loading)
                loading(false);
            co_return;
        }
        if (loading)
            loading(false);
        if (quote)
            quote->handleCustomerFocusNodeShortcut();
        showNotification(
            NotificationModel(NotificationType::error,
                              {.body = Tr::constantFailedToAutoFetchTheCustomerDetails() + QStringLiteral(". ")
                                       + Tr::constantPleaseManuallySelectTheCustomerFromCustomersList()
                                       + QStringLiteral(".\n\n") + Tr::constantName() + QStringLiteral(": ") + name}));
    };
    launchDetached(task(customerId, customerName, customerType, onLoading), kCrmActionsLibrary,
                   QStringLiteral("a new quote from the CRM"));
}

QCoro::Task<void> CRMGlobalFunctions::onEditCustomerPressed(QWidget *context, QString customerId)
{
    QuoteToolController *quote = QuoteToolController::current();
    // The load below replaces the customer the quote tool works with, so the earlier id is kept
    // and loaded again once the editor closes. With A in the quote and B being edited, the loads
    // are B and then A; with nobody in the quote, only B.
    const std::optional<QString> previous = quote && quote->customer() ? quote->customer()->id : std::nullopt;
    if (quote)
        quote->startCustomerDetailsLoad(customerId);
    AddEditCustomerWidget::Params params;
    params.customerId = customerId;
    params.onDone = [](const CustomerRemoteModel &) { crmRefreshListsAndDetails(); };
    QPointer<QWidget> guard(context);
    co_await AddEditCustomerWidget::open(context, std::move(params));
    if (!previous)
        co_return;
    // Asked for again, since the quote tool may have been closed or replaced while the editor was
    // open.
    if (QuoteToolController *now = QuoteToolController::current())
        now->startCustomerDetailsLoad(*previous);
}

QCoro::Task<void> CRMGlobalFunctions::onAddFollowupPressed(QWidget *context, QString customerId, QString customerName,
                                                           QString customerType, QString mainTabValue)
{
    QWidget *window = context ? context->window() : nullptr;
    // The panel needs a window to sit on, so without one nothing happens.
    if (!window)
        co_return;
    CrmCustomerDetailPageArgumentsEntity arguments;
    arguments.customerId = std::move(customerId);
    arguments.customerName = std::move(customerName);
    arguments.customerType = std::move(customerType);
    arguments.fromTab = std::move(mainTabValue);
    QPointer<CrmCustomerFollowupsFloatingWidget> panel = new CrmCustomerFollowupsFloatingWidget(arguments, window);
    // The window is the panel's parent, so this wait also ends when the window is destroyed and
    // takes the panel with it.
    co_await qCoro(panel.data(), &QObject::destroyed);
}

void CRMGlobalFunctions::onAddLabelPressed(const QString &customerId, const QString &customerType)
{
    CRMController &crm = CRMController::instance();
    // The customer joins the selection before the popup is switched on. If the popup is already
    // showing, only the selection changes.
    crm.addSelectedLead({customerId, customerType});
    if (!crm.showAddLabelsPopup())
        crm.setShowAddLabelsPopup(true);
}

void CRMGlobalFunctions::closeAfterDiscardConfirmation(QDialog *dialog, bool &confirming, const QString &what)
{
    // Tells the dialog that the question is open. It goes back to false only on cancelling; after
    // a discard it stays true while the dialog closes.
    confirming = true;
    QPointer<QDialog> self(dialog);
    bool *flag = &confirming; // a member of the dialog: used only while the dialog lives
    const auto discard = [self] {
        // Calls the base class directly. A plain reject() would enter the dialog's own override,
        // which could ask the same question again.
        if (self)
            self->QDialog::reject();
    };
    ConfirmationDialogOptions options;
    options.confirmButtonTitle = Tr::constantDiscard();
    options.onCancelled = [self, flag] {
        if (self)
            *flag = false;
    };
    launchDetached(showConfirmationDialog(dialog, Tr::constantDiscardChanges(),
                                          Tr::constantAreYouSureWantToDiscardTheChanges() + QLatin1Char('?'),
                                          ConfirmationDialogTypeEnum::cancel, discard, options),
                   QStringLiteral("CRM"), what);
}

namespace {

// The account-manager load that runs for every caller, while it runs.
std::weak_ptr<SharedTask> &crmAccountManagersLoad()
{
    // Held weakly, so the callers that wait keep the load alive and this variable does not. It is
    // shared by the query and the loader below.
    static std::weak_ptr<SharedTask> running;
    return running;
}

} // namespace

bool CRMGlobalFunctions::isLoadingAccountManagers()
{
    // An expired pointer gives null, which counts as not loading.
    const std::shared_ptr<SharedTask> load = crmAccountManagersLoad().lock();
    return load && !load->isFinished();
}

// Callers that arrive while a load is running join it: two menus opened together cause one
// request. The list is fetched only while it is empty and somebody is signed in.
QCoro::Task<void> CRMGlobalFunctions::loadAccountManagers()
{
    std::weak_ptr<SharedTask> &running = crmAccountManagersLoad();
    std::shared_ptr<SharedTask> load = running.lock();
    // A finished load is dropped, so a call after a failed one starts a new attempt instead of
    // waiting on the old one.
    if (load && load->isFinished())
        load.reset();
    if (!load) {
        if (!SettingsController::instance().vtxAmUsers().isEmpty() || !AuthController::instance().isLoggedIn())
            co_return;
        load = SharedTask::start([]() -> QCoro::Task<void> {
            try {
                co_await SettingsController::instance().loadVtxAmUsers();
            } catch (...) {
                // Nothing is said: the lock menus and the import dialog go on without the list.
            }
        });
        running = load;
    }
    // The local pointer holds the task for the whole wait, which the weak one in `running` could
    // not do.
    co_await SharedTask::wait(load);
}

QCoro::Task<void> CRMGlobalFunctions::deleteLabel(QString labelId, std::optional<QString> title)
{
    // The CRM's state goes at sign-out, which may come while the request is on its way.
    QPointer<CRMController> crm(&CRMController::instance());
    CrmDeleteLabelApiParamsModel params;
    params.identity = CrmSignedIn::identity();
    params.deleteLabelId = labelId;
    // The request goes first. If it throws, the local copy and the open tab stay as they are and
    // the caller gets the exception.
    co_await crm->deleteLabel(params);
    if (!crm)
        co_return;
    co_await crm->deleteLabelLocalDb(labelId, CrmSignedIn::profile());
    if (!crm)
        co_return;
    // The lists no longer show a deleted label's customers.
    const CRMSubTabLabelEntity subTab = crm->subTab();
    // Only a label tab with this very title gives way to the default one, as its label is gone;
    // any other tab stays open.
    if (subTab.isLabel && title == subTab.title)
        crm->setSubTab(CRMController::getDefaultSubTabLabel());
    crm->toggleRefreshLists();
}

// Turns the dialog's callback into a result: false unless the confirm button was used, so
// cancelling counts as a no.
QCoro::Task<bool> CRMGlobalFunctions::confirmedDelete(QWidget *context, QString title, QString message,
                                                      QString confirmTitle)
{
    bool confirmed = false;
    ConfirmationDialogOptions options;
    options.confirmButtonTitle = std::move(confirmTitle);
    // Capturing by reference works because `confirmed` lives in this coroutine's frame, which
    // stays in place while the dialog is awaited.
    const auto confirm = [&confirmed] { confirmed = true; };
    co_await showConfirmationDialog(context, std::move(title), std::move(message), ConfirmationDialogTypeEnum::delete_,
                                    confirm, options);
    co_return confirmed;
}

// Has the shape of a Loading callback, so it can be passed to the actions above when the whole app
// should show as busy.
void CRMGlobalFunctions::appBusy(bool busy)
{
    AppController::instance().setAppBusy(busy);
}
