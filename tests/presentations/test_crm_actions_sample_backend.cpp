/*
 * Runs the CRM's lock, unlock and release through their confirmation dialogs and checks the dialog
 * text, the callbacks, the notices and the record read back from the back-end. The back-end is
 * started and the account manager signed in once; each test gets its own window and notification
 * recorder. Customer data is shared by the tests and a release is not undone, so each test picks
 * its customer from a freshly requested list. The later tests repeat requests under other accounts
 * and expect the back-end to refuse what the account may not do.
 */
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "data/models/remote/params/crm_params_models.h"
#include "data/store/app_database.h"
#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"
#include "crm_screen_fixture.h"
#include "notification_recorder.h"
#include "platform/http_client.h"
#include "presentations/menu/crm/crm_global_functions.h"
#include "presentations/menu/crm/crm_page.h"
#include "presentations/navigation/vd_navigator.h"
#include "sample_backend_accounts.h"
#include "sample_backend_app_scope.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "widgets/base/confirmation_dialog_widget.h"

#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using TestSupport::await;
using TestSupport::failureOf;

namespace {

// The identity comes from whoever is signed in at the time of the call, so the same call gives
// another list after another sign-in. The limit of 500 lies well above the 90 sample customers, so
// one request brings the whole tab.
QList<CrmLeadRemoteModel> crmLeads(const QString &tab = QStringLiteral("All"))
{
    CrmCustomerListApiParamsModel params;
    params.identity = CrmIdentityParams::fromProfile(CrmScreenFixture::signedInProfile());
    params.customerStatus = tab;
    params.limit = 500;
    return await(CRMController::instance().getCustomerList(params)).leads;
}

// Builds the subject the confirmed actions take from a list row. A missing id, name or type
// becomes an empty string, while the status, manager, country and lock dates stay optional and can
// still be told apart from empty ones.
CrmCustomerActionSubject crmSubjectOf(const CrmLeadRemoteModel &lead)
{
    CrmCustomerActionSubject s;
    s.customerId = lead.customerId.value_or(QString());
    s.customerName = lead.customerName.value_or(QString());
    s.customerType = lead.customerType.value_or(QString());
    s.status = lead.cusStatus;
    s.amName = lead.amName;
    s.country = lead.country;
    s.countryIso2 = lead.countryIso2;
    s.locked = lead.isLocked;
    s.lockDate = lead.lockDate;
    s.releaseDate = lead.lockReleaseDate;
    return s;
}

std::optional<CrmLeadRemoteModel> crmLeadById(const QString &id)
{
    // Requests the list again on each call, so the tests use it to read back what an action has
    // changed. A row without an id never equals the one sought.
    for (const CrmLeadRemoteModel &lead : crmLeads())
        if (lead.customerId == id)
            return lead;
    return std::nullopt;
}

} // namespace

// The CRM's confirmed actions against the sample back-end, signed in as the account manager:
// release, lock and unlock ask first, reach the back-end and report their outcome; the section
// is offered by the access levels and loads the labels into the store on its first visit.
class TestCrmActionsSampleBackend final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void firstVisitStoresTheLabels();
    void lockAndUnlockConfirmThenReport();
    void releaseShowsTheLockWarning();
    void cancelAsksNothing();
    void failuresAreReported();
    void confirmationsFollowTheLanguage();
    void rightsFollowTheAccount();
    void importAndLikeDuplicatesNeedTheImportRight_data();
    void importAndLikeDuplicatesNeedTheImportRight();

private:
    // Null while no confirmation is open. The tests therefore wait for it with QTRY_VERIFY before
    // reading its text or clicking a button.
    ConfirmationDialogWidget *dialog() const { return m_window->findChild<ConfirmationDialogWidget *>(); }
    QString dialogText() const;
    void shoot(const QString &name);

    // Members are destroyed in reverse order: the recorder and the window go before the back-end,
    // and the back-end before the scope.
    SampleBackendAppScope m_scope;
    SampleBackendProcess m_backend;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<NotificationRecorder> m_notes;
};

void TestCrmActionsSampleBackend::initTestCase()
{
    // Set before the back-end is started, because a process sees the environment as it was at its
    // start. The administrator's list in rightsFollowTheAccount must count exactly these 90
    // customers.
    qputenv("VTX_SAMPLE_CRM_SIZE", "90");
    QVERIFY(m_scope.start(20));
    QVERIFY(m_backend.start());
    QVERIFY(CrmScreenFixture::signIn("am@demo.vantorix.test", "AccountManager#2025"));
    // The tests rely on this session. Those that sign in as someone else end with the account
    // manager signed in again.
    QVERIFY(AuthController::instance().isLoggedIn());
}

void TestCrmActionsSampleBackend::cleanupTestCase()
{
    ControllerRegistry::clear();
    m_scope.finish();
}

void TestCrmActionsSampleBackend::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(1100, 760);
    m_window->show();
    // The tests click with simulated mouse events, so the window has to be on screen before a
    // dialog is opened in it.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // A new recorder for each test keeps lastBody() and seen() from reporting the notices of the
    // test before.
    m_notes = std::make_unique<NotificationRecorder>();
}

void TestCrmActionsSampleBackend::cleanup()
{
    // The window goes first and takes any dialog left open with it, while the recorder still
    // exists.
    m_window.reset();
    m_notes.reset();
}

QString TestCrmActionsSampleBackend::dialogText() const
{
    // Gathers every label below the dialog, at whatever depth, into one text, so the checks can
    // look for a phrase without knowing which label holds it. A dialog must be open.
    QStringList texts;
    for (const QLabel *label : dialog()->findChildren<QLabel *>())
        texts.append(label->text());
    return texts.join(QLatin1Char('\n'));
}

// Saved under VTX_CRM_SCREENSHOTS when it is set, to look at the confirmations.
void TestCrmActionsSampleBackend::shoot(const QString &name)
{
    CrmScreenFixture::shoot(dialog() ? static_cast<QWidget *>(dialog()) : m_window.get(), name);
}

void TestCrmActionsSampleBackend::firstVisitStoresTheLabels()
{
    QVERIFY(AuthController::instance().accessLevel().crmView);
    // Drops the controller an earlier use may have created and filled, so that the page opened
    // next really makes a first visit.
    ControllerRegistry::remove<CRMController>();
    auto *page = new CRMPage(m_window.get());
    page->resize(m_window->size());
    page->show();
    QVERIFY(page->navigator() && page->navigator()->depth() == 1);
    // The account manager's labels: the two global ones and its own two.
    QTRY_COMPARE_WITH_TIMEOUT(
        CRMController::instance().crmLocalModel() ? CRMController::instance().crmLocalModel()->labels.size() : -1, 4,
        10000);
    // Read straight from the database, which shows that the labels were stored and not just held
    // by the controller.
    const auto stored = AppDatabase::instance()->collection<CRMLocalModel>().findAll();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().userId, std::optional<QString>("12"));
    QCOMPARE(stored.first().labels.size(), 4);
    // Revisiting starts no new load; a list refresh does.
    const auto first = CRMController::instance().loadCrmFuture();
    delete page;
    auto *again = new CRMPage(m_window.get());
    // Waits for pending work to settle before comparing, so a load started a little after the page
    // was built would be noticed too.
    QVERIFY(TestSupport::waitUntilQuiet());
    QCOMPARE(CRMController::instance().loadCrmFuture(), first);
    CRMController::instance().toggleRefreshLists();
    QVERIFY(CRMController::instance().loadCrmFuture() != first);
    delete again;
}

void TestCrmActionsSampleBackend::lockAndUnlockConfirmThenReport()
{
    // An unlocked prospect of the account manager's own.
    std::optional<CrmLeadRemoteModel> target;
    // The loop does not stop at a match, so the last fitting customer is kept. If there is none,
    // the check below ends the test.
    for (const CrmLeadRemoteModel &lead : crmLeads())
        if (!lead.isLocked && lead.cusStatus == QStringLiteral("Prospect")
            && lead.amName == QStringLiteral("Daniel Okafor"))
            target = lead;
    QVERIFY(target);
    QStringList loading;
    std::optional<CrmLeadRemoteModel> done;
    // Each change of the loading state is appended, so the comparison with "on", "off" checks the
    // order and also that neither came twice.
    const auto onLoading = [&loading](bool on) { loading.append(on ? QStringLiteral("on") : QStringLiteral("off")); };
    const auto onDone = [&done](const CrmLeadRemoteModel &row) { done = row; };
    // This flag is flipped to ask for a refresh; its value means nothing by itself. The test
    // compares it with the earlier value to see that a refresh was requested.
    const bool countsBefore = CRMController::instance().refreshTabCounts();

    // The call returns while the action is still waiting for an answer. The task is kept in a
    // local, and the event loop run by the QTRY checks lets it go on. The last argument chooses
    // the action: true locks, false unlocks.
    auto lock =
        CRMGlobalFunctions::onLockUnlockTogglePressed(m_window.get(), crmSubjectOf(*target), std::nullopt, onLoading,
                                                      onDone, CrmScreenFixture::signedInProfile(), true);
    QTRY_VERIFY(dialog());
    const QString text = dialogText();
    QVERIFY2(text.contains(QStringLiteral("Lock customer?")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Are you sure want to lock this customer?")));
    QVERIFY(text.contains(target->customerName.value()));
    QVERIFY(text.contains(QStringLiteral("AM:")));
    shoot(QStringLiteral("lock_en"));
    // The button is found by its object name, which unlike its caption does not change with the
    // language.
    QTest::mouseClick(dialog()->findChild<QPushButton *>(QStringLiteral("confirmationConfirm")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(done.has_value(), 10000);
    QTRY_COMPARE(loading, QStringList({"on", "off"}));
    QVERIFY(done->isLocked);
    QTRY_COMPARE(m_notes->lastBody(NotificationType::success), QStringLiteral("Customer locked successfully"));
    QVERIFY(CRMController::instance().refreshTabCounts() != countsBefore);
    // The row given to the callback could be right without the change having been stored, so the
    // customer is requested again.
    QVERIFY(crmLeadById(*target->customerId)->isLocked);

    // Both records are emptied, otherwise the checks after the unlock would already be met by what
    // the lock left behind.
    done.reset();
    loading.clear();
    // The subject is built from the customer as it is now. The row in target was read before the
    // lock and still says unlocked.
    CrmCustomerActionSubject locked = crmSubjectOf(*crmLeadById(*target->customerId));
    auto unlock = CRMGlobalFunctions::onLockUnlockTogglePressed(m_window.get(), locked, std::nullopt, onLoading, onDone,
                                                                CrmScreenFixture::signedInProfile(), false);
    QTRY_VERIFY(dialog());
    QVERIFY(dialogText().contains(QStringLiteral("Unlock customer?")));
    shoot(QStringLiteral("unlock_en"));
    QTest::mouseClick(dialog()->findChild<QPushButton *>(QStringLiteral("confirmationConfirm")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(done.has_value(), 10000);
    QVERIFY(!done->isLocked);
    QTRY_COMPARE(m_notes->lastBody(NotificationType::success), QStringLiteral("Customer unlocked successfully"));
    QVERIFY(!crmLeadById(*target->customerId)->isLocked);
}

void TestCrmActionsSampleBackend::releaseShowsTheLockWarning()
{
    std::optional<CrmLeadRemoteModel> target;
    // Only a locked customer brings up the line about automatic unlocking, so the search asks for
    // a lock as well as for the account manager's own customer.
    for (const CrmLeadRemoteModel &lead : crmLeads())
        if (lead.isLocked && lead.amName == QStringLiteral("Daniel Okafor"))
            target = lead;
    QVERIFY(target);
    bool released = false;
    // The fourth argument, the loading callback, is left empty here; the released flag alone tells
    // that the action has finished.
    auto release = CRMGlobalFunctions::releaseCustomer(
        m_window.get(), crmSubjectOf(*target), [&released] { released = true; }, {},
        CrmScreenFixture::signedInProfile());
    QTRY_VERIFY(dialog());
    const QString text = dialogText();
    QVERIFY(text.contains(QStringLiteral("Release customer?")));
    QVERIFY(text.contains(QStringLiteral("Are you sure want to release this customer to open pool?")));
    QVERIFY(text.contains(QStringLiteral("This customer will be unlocked automatically upon release")));
    shoot(QStringLiteral("release_en"));
    QTest::mouseClick(dialog()->findChild<QPushButton *>(QStringLiteral("confirmationConfirm")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(released, 10000);
    QTRY_COMPARE(m_notes->lastBody(NotificationType::success),
                 QStringLiteral("Customer successfully released to the open pool"));
    // Read back after the release, the customer must be in the open pool and have lost its lock,
    // as the dialog announced.
    const auto after = crmLeadById(*target->customerId);
    QVERIFY(after);
    QCOMPARE(after->cusStatus, std::optional<QString>("Open"));
    QVERIFY(!after->isLocked);

    // An unlocked customer's release has no lock line and, in the open pool, no AM row.
    CrmCustomerActionSubject open = crmSubjectOf(*after);
    // The manager's name is put back on purpose. The missing AM row is then due to the status
    // "Open" and not to an empty name.
    open.amName = QStringLiteral("Daniel Okafor");
    const QString message = CRMGlobalFunctions::confirmationMessage(open, QStringLiteral("Q"), true);
    QVERIFY(!message.contains(QStringLiteral("AM:")));
    QVERIFY(!message.contains(QStringLiteral("unlocked automatically")));
}

void TestCrmActionsSampleBackend::cancelAsksNothing()
{
    const CrmLeadRemoteModel lead = crmLeads().first();
    // Loading is the first thing a confirmed action reports, so a callback that was never called
    // shows that cancelling ended the action before that point.
    bool called = false;
    auto lock = CRMGlobalFunctions::onLockUnlockTogglePressed(
        m_window.get(), crmSubjectOf(lead), std::nullopt, [&called](bool) { called = true; }, {},
        CrmScreenFixture::signedInProfile(), true);
    QTRY_VERIFY(dialog());
    QTest::mouseClick(dialog()->findChild<QPushButton *>(QStringLiteral("confirmationCancel")), Qt::LeftButton);
    QTRY_VERIFY(!dialog());
    // Once the dialog has gone, pending work is given time to finish. A request or a notice that
    // came late would otherwise escape the two checks below.
    QVERIFY(TestSupport::waitUntilQuiet());
    QVERIFY(!called);
    QVERIFY(m_notes->seen().isEmpty());
}

void TestCrmActionsSampleBackend::failuresAreReported()
{
    // Fetched before the failure is switched on, as the test needs a customer to act on and the
    // list comes from the same back-end.
    const QList<CrmLeadRemoteModel> leads = crmLeads();
    QVERIFY(!leads.isEmpty());
    QVERIFY(CrmScreenFixture::control(QStringLiteral("fail")));
    QStringList loading;
    bool done = false;
    auto lock = CRMGlobalFunctions::onLockUnlockTogglePressed(
        m_window.get(), crmSubjectOf(leads.first()), std::nullopt,
        [&loading](bool on) { loading.append(on ? QStringLiteral("on") : QStringLiteral("off")); },
        [&done](const CrmLeadRemoteModel &) { done = true; }, CrmScreenFixture::signedInProfile(), true);
    QTRY_VERIFY(dialog());
    QTest::mouseClick(dialog()->findChild<QPushButton *>(QStringLiteral("confirmationConfirm")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_notes->lastBody(NotificationType::error),
                              QStringLiteral("The CRM is not available right now"), 10000);
    // Loading must be ended after a failure too, or the screen that started the action would stay
    // busy.
    QCOMPARE(loading, QStringList({"on", "off"}));
    QVERIFY(!done);
    // The failure mode belongs to the back-end that all tests share, so it has to be lifted before
    // the next one runs.
    QVERIFY(CrmScreenFixture::control(QStringLiteral("heal")));
}

// The three confirmations in Arabic, laid out right to left.
void TestCrmActionsSampleBackend::confirmationsFollowTheLanguage()
{
    AppLocalizations::setCurrentLanguage(QStringLiteral("ar"));
    qApp->setLayoutDirection(Qt::RightToLeft);
    // Language and layout direction hold for the whole process. The guard restores both on every
    // way out, including the early return of a failed QVERIFY.
    const auto restore = qScopeGuard([] {
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        qApp->setLayoutDirection(Qt::LeftToRight);
    });
    std::optional<CrmLeadRemoteModel> locked;
    for (const CrmLeadRemoteModel &lead : crmLeads())
        if (lead.isLocked && lead.amName == QStringLiteral("Daniel Okafor"))
            locked = lead;
    QVERIFY(locked);
    // A dialog must be gone before the next action is started, because dialog() returns whichever
    // confirmation it finds first.
    const auto cancel = [this] {
        QTest::mouseClick(dialog()->findChild<QPushButton *>(QStringLiteral("confirmationCancel")), Qt::LeftButton);
        QTRY_VERIFY(!dialog());
    };
    // One locked customer serves all three dialogs: the action asked for decides the wording, so
    // even locking a customer already locked shows the lock question. Each is cancelled, so the
    // customer stays as it was.
    const CrmCustomerActionSubject subject = crmSubjectOf(*locked);
    auto lock = CRMGlobalFunctions::onLockUnlockTogglePressed(m_window.get(), subject, std::nullopt, {}, {},
                                                              CrmScreenFixture::signedInProfile(), true);
    QTRY_VERIFY(dialog());
    // The later checks compare the dialog with the same text functions and would hold in English
    // as well. This line proves that another language is in use.
    QVERIFY(Tr::constantLockCustomer() != QStringLiteral("Lock customer"));
    QVERIFY(dialogText().contains(Tr::constantLockCustomer() + QLatin1Char('?')));
    // The sentence is escaped before the search because the dialog's label holds it as HTML, where
    // a character such as an ampersand is written differently.
    QVERIFY(dialogText().contains(Tr::constantAreYouSureWantToLockThisCustomer().toHtmlEscaped()));
    shoot(QStringLiteral("lock_ar"));
    cancel();
    auto unlock = CRMGlobalFunctions::onLockUnlockTogglePressed(m_window.get(), subject, std::nullopt, {}, {},
                                                                CrmScreenFixture::signedInProfile(), false);
    QTRY_VERIFY(dialog());
    QVERIFY(dialogText().contains(Tr::constantUnlockCustomer() + QLatin1Char('?')));
    shoot(QStringLiteral("unlock_ar"));
    cancel();
    auto release =
        CRMGlobalFunctions::releaseCustomer(m_window.get(), subject, {}, {}, CrmScreenFixture::signedInProfile());
    QTRY_VERIFY(dialog());
    QVERIFY(dialogText().contains(Tr::constantThisCustomerWillBeUnlockedAutomaticallyUponRelease().toHtmlEscaped()));
    shoot(QStringLiteral("release_ar"));
    cancel();
}

void TestCrmActionsSampleBackend::rightsFollowTheAccount()
{
    // The account manager sees its own leads and the open pool only.
    for (const CrmLeadRemoteModel &lead : crmLeads())
        QVERIFY(lead.cusStatus == QStringLiteral("Open") || lead.amName == QStringLiteral("Daniel Okafor"));
    // It may not lock for another account manager, nor change the lock limits.
    const CrmLeadRemoteModel lead = crmLeads().first();
    // Taken while the account manager is signed in and used again below after the staff sign-in.
    // The release is then sent with the manager's identity from the reader's session and must
    // still be refused.
    const auto who = CrmIdentityParams::fromProfile(CrmScreenFixture::signedInProfile());
    // The request names user 15 as the owner of the lock, while the signed-in manager is user 12,
    // the id stored in firstVisitStoresTheLabels.
    QVERIFY(failureOf(CRMController::instance().lockUnlockToggle(
        {who, *lead.customerId, *lead.customerType, true, QStringLiteral("15")})));
    QVERIFY(failureOf(CRMController::instance().getLockLimitData(who)));

    QVERIFY(CrmScreenFixture::signIn("staff@demo.vantorix.test", "Staff#2025"));
    QVERIFY(AuthController::instance().accessLevel().crmView);
    QVERIFY(!AuthController::instance().accessLevel().crmEdit);
    QVERIFY(crmLeads().size() > 50); // reads everything
    QVERIFY(failureOf(CRMController::instance().releaseCustomer({who, *lead.customerId, *lead.customerType})));

    QVERIFY(CrmScreenFixture::signIn("admin@demo.vantorix.test", "Admin#2025"));
    // The administrator sees the full sample, the 90 customers set in initTestCase, with no limit
    // to own leads or the open pool.
    QCOMPARE(crmLeads().size(), 90);
    QVERIFY(!failureOf(CRMController::instance().getLockLimitData(
        CrmIdentityParams::fromProfile(CrmScreenFixture::signedInProfile()))));

    QVERIFY(CrmScreenFixture::signIn("partner@demo.vantorix.test", "Partner#2025"));
    QVERIFY(!AuthController::instance().accessLevel().crmView);
    std::exception_ptr refused = failureOf(CRMController::instance().getStatusCounts({}));
    QVERIFY(refused);
    // The tests that follow expect the account manager's session again.
    QVERIFY(CrmScreenFixture::signIn("am@demo.vantorix.test", "AccountManager#2025"));
}

void TestCrmActionsSampleBackend::importAndLikeDuplicatesNeedTheImportRight_data()
{
    // Each row signs in for itself and so does not depend on the row before. The last row leaves
    // the account manager signed in.
    QTest::addColumn<QByteArray>("email");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("staff reader") << QByteArray("staff@demo.vantorix.test") << QByteArray("Staff#2025") << false;
    QTest::newRow("account manager") << QByteArray("am@demo.vantorix.test") << QByteArray("AccountManager#2025")
                                     << true;
}

// The back-end checks the import right against the token, whatever the request says of the
// caller: a reader without it gets the refusal for the like duplicates and the import alike.
void TestCrmActionsSampleBackend::importAndLikeDuplicatesNeedTheImportRight()
{
    QFETCH(QByteArray, email);
    QFETCH(QByteArray, password);
    QFETCH(bool, allowed);
    QVERIFY(CrmScreenFixture::signIn(email.constData(), password.constData()));
    // Turns an outcome into text that can be compared: no failure gives an empty string, an
    // AppException its message, and any other exception "unexpected". A failure of another kind
    // therefore cannot pass for the refusal.
    const auto refusalOf = [](std::exception_ptr failure) -> QString {
        if (!failure)
            return QString();
        try {
            std::rethrow_exception(failure);
        } catch (const AppException &e) {
            return e.message();
        } catch (...) {
        }
        return QStringLiteral("unexpected");
    };
    const QString refusal = QStringLiteral("You do not have the right to import leads");
    const CrmIdentityParams who = CrmIdentityParams::fromProfile(CrmScreenFixture::signedInProfile());
    CrmLikeDuplicatesListApiParamsModel list;
    list.identity = who;
    QCOMPARE(refusalOf(failureOf(CRMController::instance().getLikeDuplicateList(list))), allowed ? QString() : refusal);
    // Only the refused account goes on to the deletion and the import, so neither of them changes
    // the customers in the sample.
    if (allowed)
        return;
    CrmLikeDuplicateUpdateLeadApiParamsModel remove;
    remove.identity = who;
    remove.ids = {QStringLiteral("1")};
    remove.action = CrmLikeDuplicateUpdateLeadActionEnum::remove;
    QCOMPARE(refusalOf(failureOf(CRMController::instance().deleteLikeDuplicateLead(remove))), refusal);

    QTemporaryDir folder;
    QFile csv(folder.filePath(QStringLiteral("leads.csv")));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("company_name,email,country,remark\nNew Lead Ltd,new@lead.test,India,\n");
    // Closing writes the buffered text to disk, so the import finds the complete file when it
    // opens it by its path.
    csv.close();
    CrmImportBulkLeadsParamsModel import;
    import.identity = who;
    import.country = QStringLiteral("India");
    import.countryIso2 = QStringLiteral("IN");
    import.fileName = QStringLiteral("leads.csv");
    import.filePath = csv.fileName();
    QCOMPARE(refusalOf(failureOf(CRMController::instance().importBulkLeads(folder.path(), {}, {}, import))), refusal);
    // A refused import must leave the working folder as it was, holding nothing but the file it
    // was given.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("leads.csv")});
}

QTEST_MAIN(TestCrmActionsSampleBackend)
#include "test_crm_actions_sample_backend.moc"
