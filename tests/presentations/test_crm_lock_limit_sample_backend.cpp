/*
 * Runs the CRM settings screens against a sample back-end started once for all the tests. Before
 * each test an administrator is signed in and a fresh window and notification recorder are made;
 * tests about other accounts sign in again on top of that. Replies arrive through the event loop,
 * so the tests wait on a widget's view, its saving flag or the last notification before they
 * compare. Whether a save worked is judged by reading the values back through a newly made widget
 * or from the stored model, not from the widget that sent them.
 */
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/shared_task.h"
#include "core/controller_registry.h"
#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"
#include "crm_screen_fixture.h"
#include "notification_recorder.h"
#include "presentations/menu/crm/labels/crm_labels_manager_widget.h"
#include "presentations/menu/crm/settings/crm_lock_limit_widget.h"
#include "presentations/menu/crm/settings/crm_settings_widget.h"
#include "sample_backend_accounts.h"
#include "sample_backend_app_scope.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "widgets/base/confirmation_dialog_widget.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_secondary_tabbar_widget.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

using TestSupport::await;

namespace {

// The edited values of every row (not the counts as loaded).
QStringList crmLockValues(const CrmLockLimitTable &table)
{
    // Gives three strings a row, one for each status, as id/count/lock limit/relock limit. A limit
    // that is not set reads "-", so a row without a count of its own might give "global//2M/-",
    // and two tables compare equal only when their rows also come in the same order.
    QStringList values;
    for (const CrmLockLimitSingleEntity &row : table.rows())
        for (int s = 0; s < 3; ++s)
            values << row.id + QLatin1Char('/') + row.lockCount[s] + QLatin1Char('/') + row.lockLimit[s].value_or("-")
                          + QLatin1Char('/') + row.relockLimit[s].value_or("-");
    return values;
}

} // namespace

// The administrator's lock limits against the sample back-end: loaded, edited with the global
// row passing its changes on, saved and read back; refused to anyone else; the settings dialog
// offers the page to administrators only and asks before dropping unsent edits.
class TestCrmLockLimitSampleBackend final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void updateRightAfterOpeningChangesNothing();
    void editsAreSavedAndReadBack();
    void othersAreRefused();
    void dialogFollowsTheRights_data();
    void dialogFollowsTheRights();
    void dialogSize_data();
    void dialogSize();
    void unsentEditsAreDroppedOnlyAfterAsking();
    void labelsManagerSavesAndStartsAfresh();

private:
    CrmLockLimitWidget *openTable();
    void shoot(const QString &name, QWidget *widget);

    SampleBackendAppScope m_scope;
    SampleBackendProcess m_backend;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<NotificationRecorder> m_notes;
};

void TestCrmLockLimitSampleBackend::initTestCase()
{
    // Set before the back-end starts, because a process takes its environment when it is created.
    qputenv("VTX_SAMPLE_CRM_SIZE", "60");
    QVERIFY(m_scope.start(20));
    QVERIFY(m_backend.start());
}

void TestCrmLockLimitSampleBackend::cleanupTestCase()
{
    // The registry is cleared while the app scope still stands; the scope ends last.
    ControllerRegistry::clear();
    m_scope.finish();
}

void TestCrmLockLimitSampleBackend::init()
{
    QVERIFY(CrmScreenFixture::signIn("admin@demo.vantorix.test", "Admin#2025"));
    // Checked here so that a sign-in without the administrator's rights stops the test before it
    // starts, not at some later wait that times out.
    QVERIFY(AuthController::instance().accessLevel().isAdmin);
    m_window = std::make_unique<QWidget>();
    m_window->resize(1300, 800);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Made anew for each test, so a success or error notice from the test before cannot satisfy a
    // check on the last one.
    m_notes = std::make_unique<NotificationRecorder>();
}

void TestCrmLockLimitSampleBackend::cleanup()
{
    // Deletes the tables and dialogs still parented to the window, before the recorder goes.
    m_window.reset();
    m_notes.reset();
}

// The window owns the table, and no layout sizes it, hence the resize by hand. A test that wants a
// second, freshly loaded table deletes the first itself.
CrmLockLimitWidget *TestCrmLockLimitSampleBackend::openTable()
{
    auto *table = new CrmLockLimitWidget({}, m_window.get());
    table->resize(m_window->size());
    table->show();
    return table;
}

// Saved under VTX_CRM_SCREENSHOTS when it is set.
void TestCrmLockLimitSampleBackend::shoot(const QString &name, QWidget *widget)
{
    CrmScreenFixture::shoot(widget, name);
}

void TestCrmLockLimitSampleBackend::updateRightAfterOpeningChangesNothing()
{
    CrmLockLimitWidget *first = openTable();
    QTRY_COMPARE_WITH_TIMEOUT(first->view(), CrmLockLimitWidget::View::table, 10000);
    const QStringList loaded = crmLockValues(first->table());
    QCOMPARE(first->table().rows().first().id, QStringLiteral("global"));
    // More than the global row is needed, or the comparison of all values below would say nothing
    // about the others.
    QVERIFY(first->table().rows().size() > 1);
    QVERIFY(!first->hasUnsavedEdits());
    shoot(QStringLiteral("lock_limits_en"), first);
    first->save();
    // save() only starts the sending; the flag falls when the reply has been dealt with.
    QTRY_VERIFY_WITH_TIMEOUT(!first->isSaving(), 10000);
    QTRY_COMPARE(m_notes->lastBody(NotificationType::success), Tr::constantLockLimitUpdatedSuccessfully());
    delete first;
    // A new widget has to load its values again, so equal values here mean the save left the
    // back-end's limits as they were.
    CrmLockLimitWidget *again = openTable();
    QTRY_COMPARE_WITH_TIMEOUT(again->view(), CrmLockLimitWidget::View::table, 10000);
    QCOMPARE(crmLockValues(again->table()), loaded);
}

void TestCrmLockLimitSampleBackend::editsAreSavedAndReadBack()
{
    CrmLockLimitWidget *table = openTable();
    QTRY_COMPARE_WITH_TIMEOUT(table->view(), CrmLockLimitWidget::View::table, 10000);
    // The flag is compared with its earlier value, not with true or false: a save that changes
    // something flips it, telling the lists to load again.
    const bool listsBefore = CRMController::instance().refreshLists();
    // Row 0 is the global row, so its lock limit must reach every row, as the loop below checks.
    // Row 2 then gets a relock limit of its own, which must come back for that row.
    table->setLockLimit(0, CrmLockStatus::po, QStringLiteral("2M"));
    table->setLockCount(0, CrmLockStatus::quoted, QStringLiteral("9"));
    table->setRelockLimit(2, CrmLockStatus::prospect, QStringLiteral("4M"));
    QVERIFY(table->hasUnsavedEdits());
    for (const CrmLockLimitSingleEntity &row : table->table().rows())
        QCOMPARE(row.lockLimit[0], std::optional<QString>("2M"));
    // Taken before the save, so the reloaded table is held against what was edited and not against
    // what the back-end made of it.
    const QStringList edited = crmLockValues(table->table());
    table->save();
    QTRY_VERIFY_WITH_TIMEOUT(!table->isSaving(), 10000);
    QTRY_COMPARE(m_notes->lastBody(NotificationType::success), Tr::constantLockLimitUpdatedSuccessfully());
    QVERIFY(!table->hasUnsavedEdits());
    QVERIFY(CRMController::instance().refreshLists() != listsBefore);
    delete table;
    CrmLockLimitWidget *again = openTable();
    QTRY_COMPARE_WITH_TIMEOUT(again->view(), CrmLockLimitWidget::View::table, 10000);
    QCOMPARE(crmLockValues(again->table()), edited);
    QCOMPARE(again->table().rows().at(2).relockLimit[2], std::optional<QString>("4M"));
}

void TestCrmLockLimitSampleBackend::othersAreRefused()
{
    // Takes the place of the administrator signed in by init(), so the table is opened by an
    // account without the right to it.
    QVERIFY(CrmScreenFixture::signIn("am@demo.vantorix.test", "AccountManager#2025"));
    CrmLockLimitWidget *table = openTable();
    QTRY_COMPARE_WITH_TIMEOUT(table->view(), CrmLockLimitWidget::View::failed, 10000);
    QTRY_COMPARE(m_notes->lastBody(NotificationType::error),
                 QStringLiteral("Only an administrator can see the lock limits"));
    shoot(QStringLiteral("lock_limits_failed_en"), table);
}

// The tab titles are looked up while this table is built, so they are in the language of that
// moment, which has to be the one the dialog is opened in.
void TestCrmLockLimitSampleBackend::dialogFollowsTheRights_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("administrator") << "admin@demo.vantorix.test"
                                   << "Admin#2025" << QStringList{Tr::constantLockLimit(), Tr::constantManageLabels()};
    QTest::newRow("account manager") << "am@demo.vantorix.test"
                                     << "AccountManager#2025" << QStringList{Tr::constantManageLabels()};
}

void TestCrmLockLimitSampleBackend::dialogFollowsTheRights()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QStringList, tabs);
    QVERIFY(CrmScreenFixture::signIn(email.toLatin1().constData(), password.toLatin1().constData()));
    auto *dialog = new CRMSettingsWidget(m_window.get());
    // open() returns at once, where exec() would hold the test until the dialog closed.
    dialog->open();
    auto *bar = dialog->findChild<VDSecondaryTabbarWidget *>(QStringLiteral("crmSettingsTabs"));
    QVERIFY(bar);
    QCOMPARE(bar->labels(), tabs);
    // Two tabs mean the lock limit page is there. For one tab lockLimit() must be null, which also
    // skips the part below.
    QCOMPARE(dialog->lockLimit() != nullptr, tabs.size() == 2);
    if (dialog->lockLimit()) {
        QTRY_COMPARE_WITH_TIMEOUT(dialog->lockLimit()->view(), CrmLockLimitWidget::View::table, 10000);
        shoot(QStringLiteral("crm_settings_en"), dialog);
        AppLocalizations::setCurrentLanguage(QStringLiteral("ar"));
        qApp->setLayoutDirection(Qt::RightToLeft);
        // Runs at the end of this block even if the wait for the Arabic table fails, so the later
        // tests find English and left-to-right again.
        auto restore = qScopeGuard([] {
            AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
            qApp->setLayoutDirection(Qt::LeftToRight);
        });
        // A second dialog is made after the language change, so that its texts and layout are
        // built in Arabic from the start.
        auto *arabic = new CRMSettingsWidget(m_window.get());
        arabic->open();
        QTRY_COMPARE_WITH_TIMEOUT(arabic->lockLimit()->view(), CrmLockLimitWidget::View::table, 10000);
        shoot(QStringLiteral("crm_settings_ar"), arabic);
        arabic->reject();
    }
    dialog->reject();
}

// In the smaller window the dialog leaves 90 pixels of width and 35 of height free. In the larger
// it takes only 1450 of 2000 and 900 of 1200, so it does not simply grow in step with the window.
void TestCrmLockLimitSampleBackend::dialogSize_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("dialog");
    QTest::newRow("1200 by 700") << QSize(1200, 700) << QSize(1110, 665);
    QTest::newRow("2000 by 1200") << QSize(2000, 1200) << QSize(1450, 900);
}

void TestCrmLockLimitSampleBackend::dialogSize()
{
    QFETCH(QSize, window);
    QFETCH(QSize, dialog);
    QCOMPARE(CRMSettingsWidget::sizeFor(window), dialog);
}

void TestCrmLockLimitSampleBackend::unsentEditsAreDroppedOnlyAfterAsking()
{
    // A QPointer turns null when the dialog is deleted, which is how the test tells a dialog that
    // stayed from one that closed.
    QPointer<CRMSettingsWidget> dialog = new CRMSettingsWidget(m_window.get());
    dialog->open();
    QTRY_COMPARE_WITH_TIMEOUT(dialog->lockLimit()->view(), CrmLockLimitWidget::View::table, 10000);
    dialog->lockLimit()->setRelockLimit(1, CrmLockStatus::po, QStringLiteral("6M"));
    // With an edit pending, reject() must bring up the question and leave the dialog open.
    dialog->reject();
    ConfirmationDialogWidget *ask = nullptr;
    // The question may be parented below the dialog or below the test's window, so both are
    // searched.
    QTRY_VERIFY((ask = dialog->window()->findChild<ConfirmationDialogWidget *>())
                || (ask = m_window->findChild<ConfirmationDialogWidget *>()));
    QVERIFY(dialog);
    QTest::mouseClick(ask->findChild<QPushButton *>(QStringLiteral("confirmationCancel")), Qt::LeftButton);
    // The first question must be gone before reject() is called again, or the next search could
    // find the old one and click a button on it.
    QTRY_VERIFY(!m_window->findChild<ConfirmationDialogWidget *>() && !dialog->findChild<ConfirmationDialogWidget *>());
    QVERIFY(dialog && dialog->isVisible());
    dialog->reject();
    QTRY_VERIFY((ask = dialog->findChild<ConfirmationDialogWidget *>())
                || (ask = m_window->findChild<ConfirmationDialogWidget *>()));
    QTest::mouseClick(ask->findChild<QPushButton *>(QStringLiteral("confirmationConfirm")), Qt::LeftButton);
    QTRY_VERIFY(!dialog);
}

void TestCrmLockLimitSampleBackend::labelsManagerSavesAndStartsAfresh()
{
    // The load ends before the labels change: a reply read after the save would put back the
    // labels as they were when it was asked for.
    const std::shared_ptr<SharedTask> loading = CRMController::instance().startLoadCrm();
    QTRY_VERIFY_WITH_TIMEOUT(loading->isFinished(), 20000);
    QVERIFY(CRMController::instance().crmLocalModel() && !CRMController::instance().crmLocalModel()->labels.isEmpty());
    auto *dialog = new CRMSettingsWidget(m_window.get());
    dialog->open();
    QPointer<CrmLabelsManagerWidget> manager = dialog->labelsManager();
    QVERIFY(manager);
    // The count names the new label and is checked at the end: with 4 labels before, the new one
    // is "Label 4" and 5 are there after the save.
    const int before = int(manager->labels().size());
    QVERIFY(!manager->hasUnsavedEdits());
    // A new label goes first as "Label n" and is selected.
    manager->addLabel();
    QCOMPARE(manager->labels().first().title, QStringLiteral("Label %1").arg(before));
    QCOMPARE(manager->selected(), 0);
    QVERIFY(manager->hasUnsavedEdits());
    // A title another label has, in other letters, is refused as a whole.
    manager->setTitle(manager->labels().at(1).title.toUpper());
    // This update() is the manager's own and sends the labels; it is not the repaint request of
    // QWidget.
    manager->update();
    QTRY_COMPARE(m_notes->lastBody(NotificationType::error), Tr::constantPleaseProvideTheValidData());
    manager->setTitle(QStringLiteral("Fair Stand"));
    dialog->showPage(int(dialog->pages().indexOf(CRMSettingsPageEnum::manageLabels)));
    shoot(QStringLiteral("labels_manager_en"), dialog);
    manager->update();
    QTRY_COMPARE_WITH_TIMEOUT(m_notes->lastBody(NotificationType::success), Tr::constantLabelsUpdatedSucessfully(),
                              10000);
    // After a successful save the dialog puts a new manager in place of this one. The old pointer
    // turns null, and the new manager has to be asked for again.
    QTRY_VERIFY(!manager);
    QTRY_VERIFY(dialog->labelsManager());
    const std::optional<CRMLocalModel> stored = CRMController::instance().crmLocalModel();
    QVERIFY(std::any_of(stored->labels.begin(), stored->labels.end(),
                        [](const CRMLabelLocalModel &l) { return l.title == QStringLiteral("Fair Stand"); }));
    QVERIFY(!dialog->labelsManager()->hasUnsavedEdits());
    QCOMPARE(dialog->labelsManager()->labels().size(), before + 1);
    dialog->reject();
}

QTEST_MAIN(TestCrmLockLimitSampleBackend)
#include "test_crm_lock_limit_sample_backend.moc"
