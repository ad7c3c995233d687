#pragma once

#include "data/models/local/login_profile_local_model.h"
#include "data/models/remote/crm/crm_lead_remote_model.h"
#include "data/models/remote/crm/crm_lock_remote_models.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

// The customer an action is about, as a CRM list row or the details give it.
struct CrmCustomerActionSubject {
    QString customerId;
    QString customerName;
    QString customerType;
    std::optional<QString> status; // "Open", "PO", "Quoted", "Prospect", "DNC"
    std::optional<QString> amName;
    std::optional<QString> country;
    std::optional<QString> countryIso2;
    bool locked = false;
    std::optional<QDateTime> lockDate;
    std::optional<QDateTime> releaseDate;
};

// The lock settings of one status: count, current count, lock limit, relock period.
struct CrmStatusLockSettings {
    std::optional<QString> count;
    std::optional<QString> currentCount;
    std::optional<QString> lockLimit;
    std::optional<QString> relockPeriod;
    bool operator==(const CrmStatusLockSettings &) const = default;
};

// The actions on one customer that the CRM's row menu, details page and details header share.
// Release and lock or unlock ask first (showConfirmationDialog), then call the back-end through
// CRMController and report the outcome themselves: an AppException's message, or "Something went
// wrong" after handing any other failure to the global error handler. No failure escapes them.
class CRMGlobalFunctions final {
public:
    using Loading = std::function<void(bool)>;
    // The Loading of a row or page that has no busy look of its own: the app's busy overlay.
    static void appBusy(bool busy);

    // The order matrix's new-PO customer, then the purchase-order editor; a save refreshes the
    // lists and details; the new-PO customer is cleared when the editor has closed.
    static QCoro::Task<void> onCreatePOPressed(QWidget *context, QString customerId, QString customerName,
                                               QString customerType);
    // Switches to the quote tool (unless shown), waits 200 ms, finds the customer among the quote
    // tool's customers (same id and kind) and makes it the working quote's customer; otherwise
    // moves the focus to the customer field and says so. Returns at once.
    static void onCreateNewQuotePressed(QWidget *context, QString customerId, QString customerName,
                                        QString customerType, Loading onLoading);
    // The customer form for the customer; a save refreshes the lists and details; afterwards the
    // working quote's own customer's details are loaded again.
    static QCoro::Task<void> onEditCustomerPressed(QWidget *context, QString customerId);
    // Closes a CRM dialog holding unsent edits once the user agrees to discard them.
    // `confirming` is the dialog's own flag, true while the question shows (a second close
    // meanwhile does nothing) and false again when the user stays; `what` names the close in a
    // failure report.
    static void closeAfterDiscardConfirmation(QDialog *dialog, bool &confirming, const QString &what);
    // Whether the lock button may relock: administrators always; others not before the relock
    // date of the status's relock period after the last unlock ("You cannot relock this customer
    // until MMM dd, yyyy"). `today` is the current local date unless given.
    [[nodiscard]] static std::pair<bool, QString> checkLockButtonStatus(const std::optional<QString> &status,
                                                                        const std::optional<QDateTime> &lastUnlockDate,
                                                                        QDate today = QDate::currentDate());
    // The lock settings of "PO", "Quoted", or "Prospect" (also for "Open"), from the controller's
    // last lock settings; none for any other status.
    [[nodiscard]] static std::optional<CrmStatusLockSettings>
    getStatusLockSettingsData(const std::optional<QString> &status);
    // Asks "Release customer?"; on confirmation releases, calls onDone, refreshes the tab counts and
    // says "Customer successfully released to the open pool". Completes when the dialog has closed.
    static QCoro::Task<void> releaseCustomer(QWidget *context, CrmCustomerActionSubject subject,
                                             std::function<void()> onDone, Loading onLoading,
                                             std::optional<LoginProfileLocalModel> profile);
    // Asks "Lock customer?" or "Unlock customer?"; on confirmation sends the change (for `lockFor`
    // when given), hands the updated row to onDone, refreshes the tab counts and says so.
    static QCoro::Task<void> onLockUnlockTogglePressed(QWidget *context, CrmCustomerActionSubject subject,
                                                       std::optional<QString> lockFor, Loading onLoading,
                                                       std::function<void(const CrmLeadRemoteModel &)> onDone,
                                                       std::optional<LoginProfileLocalModel> profile, bool lock);
    // The customer's follow-ups over the page (the floating follow-ups panel).
    static QCoro::Task<void> onAddFollowupPressed(QWidget *context, QString customerId, QString customerName,
                                                  QString customerType, QString mainTabValue);
    // Selects the customer (once) and asks the add-label popup to open (once).
    static void onAddLabelPressed(const QString &customerId, const QString &customerType);
    // Fills the account-manager users when their list is empty and the user is signed in: one
    // load for every caller while it runs. A failed or refused load shows nothing (the list stays
    // empty, the next caller tries again); completes either way.
    static QCoro::Task<void> loadAccountManagers();
    [[nodiscard]] static bool isLoadingAccountManagers();
    // Deletes the label `labelId` on the back-end and then from the stored CRM record; the lists
    // load again, and a sub-tab of the label (`title`, as stored) goes back to the default. Throws
    // what the requests throw.
    static QCoro::Task<void> deleteLabel(QString labelId, std::optional<QString> title);
    // Asks `title` with `message` (rich text) in the app's delete confirmation, its confirm button
    // named `confirmTitle`; completes once the dialog has closed, with whether it was confirmed.
    static QCoro::Task<bool> confirmedDelete(QWidget *context, QString title, QString message, QString confirmTitle);

    // The confirmations' message: the question and "?", then the table of company name, country,
    // status chip and AM (not for "Open"); with `releaseWarning` and a locked customer the lock
    // line and the automatic-unlock warning below it. Rich text.
    [[nodiscard]] static QString confirmationMessage(const CrmCustomerActionSubject &subject, const QString &question,
                                                     bool releaseWarning);
};
