/*
 * Drives the CRM label widgets and the controllers behind them against a sample back-end process,
 * checking both what the widgets show and, after a save, what the back-end lists. The scope, the
 * process and the signed-in session are set up once for the whole run, while each test gets its
 * own window and notification recorder. The CRM record and the back-end's data are shared by the
 * tests, so a save in one test is seen by the later ones. Widgets load asynchronously, so the
 * tests poll for a state before they read or click anything that depends on it.
 */
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/controller_registry.h"
#include "core/detached_task.h"
#include "data/models/remote/params/crm_params_models.h"
#include "functions/crm/crm_label_customer_rules.h"
#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"
#include "crm_screen_fixture.h"
#include "notification_recorder.h"
#include "presentations/menu/crm/crm_global_functions.h"
#include "presentations/menu/crm/details/crm_customer_followups_floating_widget.h"
#include "presentations/menu/crm/home/crm_customer_list_tile_widget.h"
#include "presentations/menu/crm/home/crm_customer_rows_view.h"
#include "presentations/menu/crm/home/crm_reminder_status_selector_widget.h"
#include "presentations/menu/crm/labels/build_label_customers_list_view_widget.h"
#include "presentations/menu/crm/labels/crm_add_labels_button.h"
#include "presentations/menu/crm/labels/crm_labels_manager_dialog.h"
#include "presentations/menu/crm/labels/crm_labels_manager_widget.h"
#include "sample_backend_accounts.h"
#include "sample_backend_app_scope.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/confirmation_dialog_widget.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_switch_widget.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRawFont>
#include <QSet>
#include <QtTest>

using TestSupport::await;

namespace {

// The customers the back-end lists under the label name.
QStringList crmLabelsStoredCustomers(const QString &labelName)
{
    // Without a login record the identity is built from an empty profile, so this is meant to be
    // called after sign-in.
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    CrmCustomerListApiParamsModel params;
    params.identity = CrmIdentityParams::fromProfile(record ? record->profile : std::nullopt);
    params.customerStatus = QStringLiteral("All");
    params.subCustomerStatus = {QStringLiteral("All")};
    params.labelStatus = {labelName};
    // The result is compared with whole lists and their counts, so the limit has to stay above the
    // number of customers a label can have here. A result cut short would make the expected list
    // too small.
    params.limit = 500;
    QStringList ids;
    // The back-end's order is kept, because the Label view is compared with it row by row. A lead
    // without an id is added as an empty string, so the number of ids still matches the number of
    // leads.
    for (const CrmLeadRemoteModel &lead : await(CRMController::instance().getCustomerList(params)).leads)
        ids.append(lead.customerId.value_or(QString()));
    return ids;
}

// Builds a lead in memory, with no back-end involved. The type is filled in because
// CrmLabelCustomerRules::flip makes no change for a customer without one, and the labels carry
// nothing but their ids.
CrmLeadRemoteModel crmLabelsLead(const QString &id, const QStringList &labelIds = {})
{
    CrmLeadRemoteModel lead;
    lead.customerId = id;
    lead.customerType = QStringLiteral("lead");
    for (const QString &labelId : labelIds) {
        CrmLabelRemoteModel label;
        label.labelId = labelId;
        lead.labels.append(label);
    }
    return lead;
}

// Keeps the order of the leads, so a comparison of the result checks the order of the rows as well
// as which customers are there.
QStringList crmLabelsIds(const QList<CrmLeadRemoteModel> &leads)
{
    QStringList ids;
    for (const CrmLeadRemoteModel &lead : leads)
        ids.append(lead.customerId.value_or(QString()));
    return ids;
}

} // namespace

// The CRM's labels against the sample back-end, as the administrator: the label's customers list
// with its ticks, views and save; the manager's sidebar search; the manager's own dialog asking
// before it drops edits; the reminder range chooser; the floating follow-ups panel's add-label
// button; and the follow-up statuses' glyphs in the bundled icon font.
class TestCrmLabelsSampleBackend final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls init and cleanup around each test function and, for the data-driven ones,
    // around each row, so every row starts with a fresh window.
    void init();
    void cleanup();
    void followupStatusGlyphsAreInTheIconFont_data();
    void followupStatusGlyphsAreInTheIconFont();
    void ticksRecordChanges_data();
    void ticksRecordChanges();
    void labelCustomersAreTickedAndSaved();
    void aClickOnARowTicksItOnce();
    void managerLoadsTheLabelsWhenTheRecordHasNone();
    void deletingMovesTheSelection();
    void editorUsesTheKitsFieldAndSwitch();
    void sidebarSearchFiltersTheLabels();
    void ownDialogAsksBeforeDroppingEdits();
    void reminderRangeChooser();
    void floatingPanelPutsLabelsOnItsCustomer();
    void screenshots();

private:
    CrmLabelsManagerWidget *openManager();
    void shoot(const QString &name, QWidget *widget = nullptr);
    ConfirmationDialogWidget *question() const;

    // Members are destroyed in reverse order, so the recorder and the window go first, then the
    // process, and the scope last.
    SampleBackendAppScope m_scope;
    SampleBackendProcess m_backend;
    // Parent of the widgets the tests create with a bare new; resetting it deletes those still
    // open.
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<NotificationRecorder> m_notes;
};

void TestCrmLabelsSampleBackend::initTestCase()
{
    // Set before m_backend.start(), since a process takes over its environment when it is launched
    // and would not see a later change.
    qputenv("VTX_SAMPLE_CRM_SIZE", "60");
    QVERIFY(m_scope.start(20));
    QVERIFY(m_backend.start());
    QVERIFY(CrmScreenFixture::signIn("admin@demo.vantorix.test", "Admin#2025"));
    // The tests need an administrator: they edit a global label and expect the "Global Label"
    // switch to be visible.
    QVERIFY(AuthController::instance().accessLevel().isAdmin);
    // The load is asynchronous. The wait below checks first that the record exists and then that
    // it has labels, because managers opened by the tests expect to find labels at once.
    CRMController::instance().startLoadCrm();
    QTRY_VERIFY_WITH_TIMEOUT(CRMController::instance().crmLocalModel()
                                 && !CRMController::instance().crmLocalModel()->labels.isEmpty(),
                             10000);
}

void TestCrmLabelsSampleBackend::cleanupTestCase()
{
    // The controllers are released while the scope is still running; finish() ends it only
    // afterwards.
    ControllerRegistry::clear();
    m_scope.finish();
}

void TestCrmLabelsSampleBackend::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(1400, 860);
    m_window->show();
    // Waiting for exposure matters to the checks on isVisible() and to the simulated clicks, which
    // need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_notes = std::make_unique<NotificationRecorder>();
}

void TestCrmLabelsSampleBackend::cleanup()
{
    // The window goes first, so widgets left open by a test are destroyed while the recorder still
    // exists.
    m_window.reset();
    m_notes.reset();
}

// The manager is owned by m_window and sits in no layout, so it gets the window's size by hand and
// a test that resizes the window has to resize the manager too. It is returned at once, possibly
// while its labels are still loading.
CrmLabelsManagerWidget *TestCrmLabelsSampleBackend::openManager()
{
    auto *manager = new CrmLabelsManagerWidget(true, {}, m_window.get());
    manager->resize(m_window->size());
    manager->show();
    return manager;
}

// Finds the confirmation dialog either as a visible top-level widget or as a descendant of one,
// and returns null if there is none. The descendant lookup does not ask for visibility, so a
// dialog that is hidden but not yet deleted can still be found; callers therefore poll until the
// result is null.
ConfirmationDialogWidget *TestCrmLabelsSampleBackend::question() const
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<ConfirmationDialogWidget *>(top); dialog && dialog->isVisible())
            return dialog;
        if (auto *dialog = top->findChild<ConfirmationDialogWidget *>())
            return dialog;
    }
    return nullptr;
}

// Saved under VTX_CRM_SCREENSHOTS when it is set.
void TestCrmLabelsSampleBackend::shoot(const QString &name, QWidget *widget)
{
    // Without a widget the whole test window is taken.
    CrmScreenFixture::shoot((widget ? widget : m_window.get()), name);
}

void TestCrmLabelsSampleBackend::followupStatusGlyphsAreInTheIconFont_data()
{
    QTest::addColumn<QString>("status");
    // One row for each status, so a missing glyph is reported under the status's name. The loop in
    // the test repeats this list, and its count of 10 has to follow when a status is added.
    for (const char *status :
         {"Open", "Scheduled", "Contacted", "Standby", "Reschedule", "No Reply", "Declined", "Won", "Lost", "Other"})
        QTest::newRow(status) << QString::fromLatin1(status);
}

void TestCrmLabelsSampleBackend::followupStatusGlyphsAreInTheIconFont()
{
    QFETCH(QString, status);
    QFile file(QStringLiteral(":/assets/fonts/MaterialIcons-Regular.ttf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The size only has to be valid for the font to load; whether a character is supported does
    // not depend on it.
    const QRawFont font(file.readAll(), 24);
    QVERIFY(font.isValid());
    const CrmFollowupStatusIcon icon = CRMController::getFollowupStatusIcon(status);
    // Checked before codePoint is read, as the code point is only of use for an icon that is a
    // glyph. On failure the next check prints it in hexadecimal, the usual way to look up an icon
    // font's character.
    QVERIFY(icon.icon.isGlyph());
    QVERIFY2(font.supportsCharacter(icon.icon.codePoint), qPrintable(QString::number(icon.icon.codePoint, 16)));
    // Each status has a glyph of its own.
    QSet<char32_t> glyphs;
    for (const char *other :
         {"Open", "Scheduled", "Contacted", "Standby", "Reschedule", "No Reply", "Declined", "Won", "Lost", "Other"})
        glyphs.insert(CRMController::getFollowupStatusIcon(QString::fromLatin1(other)).icon.codePoint);
    // The set merges equal code points, so two statuses sharing a glyph would leave 9 here.
    QCOMPARE(glyphs.size(), 10);
}

// Each row gives a starting point (whether the lead carries label 7, the view, the number of taps)
// and the expected end: ticked or not, the recorded action, and whether the change keeps a copy of
// the lead. An empty action means no change was recorded.
void TestCrmLabelsSampleBackend::ticksRecordChanges_data()
{
    QTest::addColumn<bool>("carries");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("taps");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("keepsLead");
    const int all = int(LabelCustomersViewEnum::all);
    const int label = int(LabelCustomersViewEnum::label);
    QTest::newRow("carrier untouched") << true << label << 0 << true << QString() << false;
    QTest::newRow("carrier tapped in Label") << true << label << 1 << false << "remove" << false;
    QTest::newRow("carrier tapped in All") << true << all << 1 << false << "remove" << false;
    // A second tap does not remove the change but turns it round: the carrier starts ticked, the
    // first tap records "remove" and the second makes it "add".
    QTest::newRow("carrier tapped twice") << true << label << 2 << true << "add" << false;
    QTest::newRow("other tapped in All") << false << all << 1 << true << "add" << true;
    // The kept lead stays in the change even when the second tap turns it into "remove";
    // newCustomers then leaves it out, so the test expects 0 there.
    QTest::newRow("other tapped twice in All") << false << all << 2 << false << "remove" << true;
    QTest::newRow("other tapped in Label") << false << label << 1 << true << "add" << false;
}

void TestCrmLabelsSampleBackend::ticksRecordChanges()
{
    QFETCH(bool, carries);
    QFETCH(int, view);
    QFETCH(int, taps);
    QFETCH(bool, selected);
    QFETCH(QString, action);
    QFETCH(bool, keepsLead);
    // A lead that does not carry label 7 carries label 8 instead of none, so having some label
    // must not count as having this one.
    const CrmLeadRemoteModel lead = crmLabelsLead(QStringLiteral("C-1"), carries ? QStringList{"7"} : QStringList{"8"});
    // A change for another customer is already pending, to show that flip adds to the list or
    // updates its own entry without touching C-2.
    QList<CRMLabelCustomerEntity> changes{
        {QStringLiteral("C-2"), QStringLiteral("lead"), LabelCustomerActionEnum::add, {}}};
    // flip returns the new list instead of altering the one passed in, so each tap works on the
    // result of the one before.
    for (int i = 0; i < taps; ++i)
        changes = CrmLabelCustomerRules::flip(changes, lead, QStringLiteral("7"), LabelCustomersViewEnum(view));
    QCOMPARE(CrmLabelCustomerRules::isSelected(changes, lead, QStringLiteral("7")), selected);
    // One change a customer, the other customer's left as it was.
    QCOMPARE(changes.size(), taps == 0 ? 1 : 2);
    QCOMPARE(changes.first().customerId, QStringLiteral("C-2"));
    // changeOf gives null when the customer has no change. That becomes an empty string below,
    // which is what the "carrier untouched" row expects, and it is also why lead is read only
    // after the null check.
    const CRMLabelCustomerEntity *change = CrmLabelCustomerRules::changeOf(changes, lead);
    QCOMPARE(change ? QString::fromLatin1(change->action == LabelCustomerActionEnum::add ? "add" : "remove")
                    : QString(),
             action);
    QCOMPARE(change && change->lead.has_value(), keepsLead);
    // The Label view lists a kept lead only while its change adds it.
    QCOMPARE(CrmLabelCustomerRules::newCustomers(changes).size(), keepsLead && selected ? 1 : 0);
    // A customer without type gets no change.
    CrmLeadRemoteModel typeless = lead;
    // Only the copy loses its type. Flipping it must give back the same list, even though that
    // list may already hold a change for the same customer id.
    typeless.customerType.reset();
    QCOMPARE(CrmLabelCustomerRules::flip(changes, typeless, QStringLiteral("7"), LabelCustomersViewEnum::all), changes);
}

void TestCrmLabelsSampleBackend::labelCustomersAreTickedAndSaved()
{
    CrmLabelsManagerWidget *manager = openManager();
    // The first global label is chosen first, on its own customers.
    QVERIFY(manager->selected() >= 0);
    // Taken as a copy, because the manager's own entry changes with every tick while the title and
    // id are needed until the end of the test.
    const CrmLabelsManagerWidget::Entity label = manager->labels().at(manager->selected());
    QVERIFY(label.isGlobal);
    QCOMPARE(manager->customersView(), LabelCustomersViewEnum::label);
    const QStringList stored = crmLabelsStoredCustomers(*label.storedTitle);
    // One carrier is unticked later, and some have to remain for the comparison to mean anything.
    QVERIFY(stored.size() >= 3);
    BuildLabelCustomersListViewWidget *list = manager->customersList();
    QVERIFY(list);
    QTRY_COMPARE_WITH_TIMEOUT(crmLabelsIds(list->leads()), stored, 10000);
    QCOMPARE(list->total(), std::optional<double>(stored.size()));
    // The header stays over the rows, also once a narrower window gives it other columns.
    const auto headerOnTop = [list] {
        // A layout's indexOf knows only the widgets placed directly in it, so this climbs from the
        // list view to the ancestor that is a direct child of the list. It relies on the view
        // being somewhere inside the list.
        QWidget *rows = list->listView();
        while (rows->parentWidget() != list)
            rows = rows->parentWidget();
        return list->layout()->indexOf(list->header()) < list->layout()->indexOf(rows);
    };
    QVERIFY(headerOnTop());
    // The window starts at 1400, so both steps are real changes of width, first narrower and then
    // back.
    for (const int width : {1100, 1400}) {
        // The guarded pointer turns null when the old header is deleted, so a new header that
        // happens to get the same address is still seen as a different one.
        const QPointer<QWidget> before = list->header();
        m_window->resize(width, 860);
        manager->resize(width, 860);
        QTRY_VERIFY(list->header() != before.data());
        QTRY_VERIFY(headerOnTop());
    }
    // Copied before anything is unticked; the leads are needed again after the view, and with it
    // the list, has changed.
    const QList<CrmLeadRemoteModel> carriers = list->leads();
    for (const CrmLeadRemoteModel &lead : carriers)
        QVERIFY(list->isSelected(lead));
    // Only the label's customers in view are row widgets; a tap on the first unticks it.
    QTRY_VERIFY(!list->rows()->visibleTiles().isEmpty());
    list->openRow(0);
    QVERIFY(!list->isSelected(carriers.first()));
    QVERIFY(manager->hasUnsavedEdits());
    // customers holds the pending changes and not the label's customers, so one untick gives 1
    // although the label has at least three customers.
    QCOMPARE(manager->labels().at(manager->selected()).customers.size(), 1);

    // In All view a customer without the label is ticked; and no "Records found" without search.
    manager->setCustomersView(LabelCustomersViewEnum::all);
    // The list is asked for again after each change of view or search instead of using the earlier
    // pointer, and its total is waited for before the rows are read.
    list = manager->customersList();
    QTRY_VERIFY_WITH_TIMEOUT(list->total().has_value(), 10000);
    // More rows than the label has customers means there is at least one customer without it to
    // tick below.
    QVERIFY(list->leads().size() > stored.size());
    QVERIFY(manager->recordsFoundLabel()->text().isEmpty());
    std::optional<CrmLeadRemoteModel> other;
    for (const CrmLeadRemoteModel &lead : list->leads())
        if (!stored.contains(lead.customerId.value_or(QString()))) {
            // Copied, so it stays valid when the list reloads. The check after the loop stops the
            // test before an empty value could be dereferenced.
            other = lead;
            break;
        }
    QVERIFY(other);
    QVERIFY(!list->isSelected(*other));
    list->toggle(*other);
    QVERIFY(list->isSelected(*other));
    // The carrier unticked in the Label view is unticked here too.
    for (const CrmLeadRemoteModel &lead : list->leads())
        if (lead.customerId == carriers.first().customerId)
            QVERIFY(!list->isSelected(lead));
    // A search shows how many it found.
    manager->setCustomersSearch(QStringLiteral("  ") + other->customerName.value_or(QString()) + QStringLiteral(" "));
    // The search text was given spaces around the name, which must not keep the customer from
    // being found.
    list = manager->customersList();
    QTRY_VERIFY_WITH_TIMEOUT(list->total().has_value(), 10000);
    // The total is a double; converting it to an integer first makes 3.0 appear as "3" in the
    // text.
    QCOMPARE(manager->recordsFoundLabel()->text(),
             Tr::constantRecordsFound() + QStringLiteral(": ") + QString::number(qint64(*list->total())));
    QVERIFY(crmLabelsIds(list->leads()).contains(*other->customerId));

    // Back in the Label view: the removed carrier is gone (one fewer found), the added customer
    // follows the label's own.
    manager->setCustomersView(LabelCustomersViewEnum::label);
    list = manager->customersList();
    QTRY_VERIFY_WITH_TIMEOUT(list->total().has_value(), 10000);
    // openRow(0) unticked the first stored carrier. With A, B and C stored and X added, the rows
    // must be B, C, X, while the total is 2: it drops by the removed customer but does not count
    // the one not saved yet.
    QStringList expected = stored.mid(1);
    expected.append(*other->customerId);
    QCOMPARE(crmLabelsIds(list->leads()), expected);
    QCOMPARE(list->total(), std::optional<double>(stored.size() - 1));
    shoot(QStringLiteral("label_customers_en"), manager);

    // "Update" sends the changes with the label; the back-end lists the customers as ticked.
    manager->update();
    // Saving is asynchronous, so the success message has to arrive before the back-end is asked
    // for the label's customers.
    QTRY_COMPARE_WITH_TIMEOUT(m_notes->lastBody(NotificationType::success), Tr::constantLabelsUpdatedSucessfully(),
                              10000);
    QStringList saved = crmLabelsStoredCustomers(*label.storedTitle);
    QStringList wanted = expected;
    // Only the membership matters here: the view puts the added customer last, but the back-end
    // may list it elsewhere.
    saved.sort();
    wanted.sort();
    QCOMPARE(saved, wanted);
    // The manager goes on with the labels as stored, the same label selected, no change pending.
    QCOMPARE(manager->labelsState(), CrmLabelsManagerWidget::LabelsState::shown);
    QCOMPARE(manager->labels().size(), CRMController::instance().crmLocalModel()->labels.size());
    QVERIFY(manager->selected() >= 0);
    // Compared by id, since an index alone would not show that the same label is still selected
    // after the reload.
    QCOMPARE(manager->labels().at(manager->selected()).id, label.id);
    QVERIFY(!manager->hasUnsavedEdits());
    QVERIFY(manager->customersList());
}

// A click on a row ticks it once: the row's own handling and the list under it both took the
// click, which set the tick and cleared it again (an "add" turned into a "remove").
void TestCrmLabelsSampleBackend::aClickOnARowTicksItOnce()
{
    CrmLabelsManagerWidget *manager = openManager();
    QTRY_VERIFY(manager->selected() >= 0);
    const QString labelId = manager->labels().at(manager->selected()).id;
    // The All view is needed to get a row whose customer does not carry the label; such a row
    // starts unticked, so a single click must record an "add".
    manager->setCustomersView(LabelCustomersViewEnum::all);
    BuildLabelCustomersListViewWidget *list = manager->customersList();
    QTRY_VERIFY_WITH_TIMEOUT(list->total().has_value(), 10000);
    QTRY_VERIFY(!list->rows()->visibleTiles().isEmpty());
    CrmCustomerListTileWidget *tile = nullptr;
    // Only rows that currently have a tile can be clicked, so the search is limited to those.
    for (CrmCustomerListTileWidget *shown : list->rows()->visibleTiles())
        if (!CrmLabelCustomerRules::carriesLabel(shown->lead(), labelId)) {
            tile = shown;
            break;
        }
    QVERIFY(tile);
    // Copied before the click, as the tile may show another customer or be gone once the list has
    // reacted.
    const CrmLeadRemoteModel lead = tile->lead();
    // The point lies half a row's height from the left edge and from the top, so at the row's
    // start whatever its width.
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->height() / 2, tile->height() / 2));
    // The count alone would not reveal a click handled twice, because a second flip keeps the one
    // change and only reverses it. The action checked below tells the two cases apart.
    QCOMPARE(list->changes().size(), 1);
    QCOMPARE(list->changes().first().customerId, *lead.customerId);
    QCOMPARE(list->changes().first().action, LabelCustomerActionEnum::add);
    QVERIFY(list->isSelected(lead));
    QCOMPARE(manager->labels().at(manager->selected()).customers, list->changes());
}

// A record without labels: the manager shows its loader, loads the user's labels and then lists
// them.
void TestCrmLabelsSampleBackend::managerLoadsTheLabelsWhenTheRecordHasNone()
{
    CRMController &crm = CRMController::instance();
    const std::optional<LoginLocalModel> login = AuthController::instance().loginModel();
    // Syncing empty data replaces the shared record with one that exists but has no labels, which
    // is the state that makes the manager load them.
    await(crm.syncRemoteDataInLocalDb({}, login ? login->profile : std::nullopt));
    QVERIFY(crm.crmLocalModel() && crm.crmLocalModel()->labels.isEmpty());
    CrmLabelsManagerWidget *manager = openManager();
    // Checked without polling: the event loop has not run since the manager was opened, so the
    // load cannot have finished yet.
    QCOMPARE(manager->labelsState(), CrmLabelsManagerWidget::LabelsState::loading);
    QTRY_COMPARE_WITH_TIMEOUT(manager->labelsState(), CrmLabelsManagerWidget::LabelsState::shown, 10000);
    // The labels must be back in the shared record and not just in the manager, as the later tests
    // open managers that count on them.
    QVERIFY(!crm.crmLocalModel()->labels.isEmpty());
    QCOMPARE(manager->labels().size(), crm.crmLocalModel()->labels.size());
    QVERIFY(manager->selected() >= 0);
    QVERIFY(manager->labels().at(manager->selected()).isGlobal);
}

// After a delete the selection goes to the label now at the deleted one's place, else to the
// first label; deleting the last label leaves a new "Label 0" selected.
void TestCrmLabelsSampleBackend::deletingMovesTheSelection()
{
    CrmLabelsManagerWidget *manager = openManager();
    QTRY_VERIFY(manager->selected() >= 0);
    const int stored = int(manager->labels().size());
    // New labels go to the front, so after two calls the one added last is at 0 and the one added
    // first at 1.
    manager->addLabel();
    manager->addLabel();
    QCOMPARE(manager->labels().size(), stored + 2);
    // The first new label, in front: the next one takes its place.
    const QString second = manager->labels().at(1).id;
    manager->select(0);
    // Deleting index 0 moves the remembered label from 1 to 0, and the selection must land on it.
    // It is recognised by its id because the indexes shift.
    manager->labelDeleted(manager->labels().at(0).id);
    QCOMPARE(manager->labels().at(manager->selected()).id, second);
    // The last one: the selection goes to the first label.
    manager->select(int(manager->labels().size()) - 1);
    // Nothing moves up into the place of the last label, so there is no label at that index and
    // the selection falls back to 0.
    manager->labelDeleted(manager->labels().last().id);
    QCOMPARE(manager->selected(), 0);
    // Every label gone: a new "Label 0", selected.
    while (!manager->labels().isEmpty() && manager->labels().size() > 1)
        manager->labelDeleted(manager->labels().last().id);
    // The loop above stops at one label because this delete refills the list; looping until the
    // list is empty would never end.
    manager->labelDeleted(manager->labels().first().id);
    QCOMPARE(manager->labels().size(), 1);
    QCOMPARE(manager->selected(), 0);
    QCOMPARE(manager->labels().first().title, Tr::constantLabel() + QStringLiteral(" 0"));
    QVERIFY(manager->labels().first().id.startsWith(QLatin1String(CrmLabelsManagerWidget::temporaryIdPrefix)));
}

// The editor's name is the kit's pill-shaped field with its clear button, and "Global Label" the
// kit's switch: typing, clearing and switching edit the selected label.
void TestCrmLabelsSampleBackend::editorUsesTheKitsFieldAndSwitch()
{
    CrmLabelsManagerWidget *manager = openManager();
    QTRY_VERIFY(manager->selected() >= 0);
    // The new label is placed first and selected, so the edits below show up in labels().first()
    // and no stored label is touched.
    manager->addLabel();
    auto *name = manager->findChild<textfields::VDTextField *>(QStringLiteral("crmManagerName"));
    QVERIFY(name);
    QCOMPARE(name->fieldStyle().borderRadius, textfields::VDTextField::defaultStyle().borderRadius);
    QVERIFY(name->isClearButtonShown());
    QCOMPARE(name->lineEdit()->placeholderText(), Tr::constantEnterLabelName() + QStringLiteral("..."));
    QCOMPARE(name->text(), manager->labels().first().title);
    QTest::keyClicks(name->lineEdit(), QStringLiteral("x"));
    // Compared with the field's own text and not a fixed string, so the result does not depend on
    // where the cursor put the typed letter.
    QCOMPARE(manager->labels().first().title, name->text());
    name->pressClear();
    QCOMPARE(manager->labels().first().title, QString());
    // A label without a name makes the whole list invalid.
    QVERIFY(!CrmLabelsManagerWidget::validLabels(manager->labels()));

    auto *global = manager->findChild<VDSwitchWidget *>(QStringLiteral("crmManagerGlobal"));
    QVERIFY(global);
    QVERIFY(global->isVisible());
    QCOMPARE(global->value(), false);
    // Without a position the click goes to the middle of the widget. Both the switch and the label
    // are checked after each click, so that the two cannot drift apart.
    QTest::mouseClick(global, Qt::LeftButton);
    QVERIFY(global->value());
    QVERIFY(manager->labels().first().isGlobal);
    QTest::mouseClick(global, Qt::LeftButton);
    QVERIFY(!global->value());
    QVERIFY(!manager->labels().first().isGlobal);
}

void TestCrmLabelsSampleBackend::sidebarSearchFiltersTheLabels()
{
    CrmLabelsManagerWidget *manager = openManager();
    // A copy of the unfiltered labels, which the counts at the end are compared with.
    const QList<CrmLabelsManagerWidget::Entity> labels = manager->labels();
    QVERIFY(labels.size() >= 3);
    const QStringList everything = manager->sidebarTexts();
    // The sidebar's texts hold captions as well as titles, and the global group comes first.
    QCOMPARE(everything.first(), Tr::constantGlobal());
    QVERIFY(everything.contains(Tr::constantPersonal()));
    // A personal label's name: only the labels matching it, under no caption but their own.
    const auto personal = std::find_if(labels.begin(), labels.end(), [](const auto &l) { return !l.isGlobal; });
    QVERIFY(personal != labels.end());
    // Three letters in upper case, so a label "Abcd" is searched as "ABC" and must be found
    // whatever the case.
    manager->setSidebarSearch(personal->title.left(3).toUpper());
    QStringList texts = manager->sidebarTexts();
    QVERIFY(texts.contains(personal->title));
    QVERIFY(!texts.contains(Tr::constantGlobal()) || texts.contains(Tr::constantPersonal()));
    // sidebarLabels gives indexes into labels(), not positions in the sidebar, so they stay usable
    // while the list is filtered.
    for (const int i : manager->sidebarLabels())
        QVERIFY(manager->labels().at(i).title.contains(personal->title.left(3), Qt::CaseInsensitive));
    QVERIFY(manager->sidebarLabels().size() < labels.size());
    // Nothing matching: no row, no caption.
    manager->setSidebarSearch(QStringLiteral("zzqx"));
    QVERIFY(manager->sidebarTexts().isEmpty());
    // A changed label list shows them all again.
    manager->addLabel();
    // All the earlier labels plus the new one are listed although none matched the last search, so
    // adding a label has dropped the filter.
    QCOMPARE(manager->sidebarLabels().size(), labels.size() + 1);
    // A new label opens on all customers.
    QCOMPARE(manager->customersView(), LabelCustomersViewEnum::all);
}

void TestCrmLabelsSampleBackend::ownDialogAsksBeforeDroppingEdits()
{
    // Unchanged, it closes at once.
    QPointer<CrmLabelsManagerDialog> dialog = new CrmLabelsManagerDialog(m_window.get());
    dialog->open();
    QCOMPARE(dialog->size(), CrmLabelsManagerDialog::sizeFor(m_window->size()));
    dialog->reject();
    QTRY_VERIFY(!dialog);
    QVERIFY(!question());

    dialog = new CrmLabelsManagerDialog(m_window.get());
    dialog->open();
    // Changes the title of the selected label, which is enough to count as an unsaved edit.
    dialog->manager()->setTitle(QStringLiteral("Renamed label"));
    shoot(QStringLiteral("labels_manager_dialog_en"), dialog);
    // "Cancel" asks; cancelling the question keeps the dialog and the edit.
    dialog->findChild<VDSecondaryTextButton *>(QStringLiteral("crmManagerCancel"))->click();
    QTRY_VERIFY(question());
    QTest::mouseClick(question()->findChild<QPushButton *>(QStringLiteral("confirmationCancel")), Qt::LeftButton);
    QTRY_VERIFY(!question());
    QVERIFY(dialog && dialog->isVisible());
    // The edit has to survive the cancelled question, not just the dialog.
    QVERIFY(dialog->manager()->hasUnsavedEdits());
    // Escape asks again; discarding closes it.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(question());
    QTest::mouseClick(question()->findChild<QPushButton *>(QStringLiteral("confirmationConfirm")), Qt::LeftButton);
    QTRY_VERIFY(!dialog);
}

void TestCrmLabelsSampleBackend::reminderRangeChooser()
{
    CRMController &crm = CRMController::instance();
    // The range lives in the controller, which outlasts the window, so it is cleared here and
    // again at the end to keep tests from affecting each other. Without a chosen range the first
    // one counts as chosen.
    crm.setReminderRange(std::nullopt);
    auto *selector = new CrmReminderStatusSelectorWidget(m_window.get());
    selector->show();
    const QList<CRMReminderTabActionEntity> ranges = CRMController::getCrmReminderStatusList();
    QCOMPARE(selector->button()->text(), ranges.first().title);
    QCOMPARE(selector->entries().size(), ranges.size());
    // The tick box holds a mark on the chosen range only; a swatch follows every title.
    const auto ticks = [selector] {
        // The entries are asked for on each call, so the result follows the current choice. Every
        // icon is built without a parent and is therefore owned and deleted here; its object name
        // tells whether it is the ticked box.
        QList<bool> out;
        for (const VDDropDownTileEntity &entry : selector->entries()) {
            std::unique_ptr<QWidget> box(entry.data()->iconWidget(nullptr));
            out.append(box->objectName() == QStringLiteral("crmReminderRangeTick"));
        }
        return out;
    };
    QList<bool> expected(ranges.size(), false);
    expected[0] = true;
    QCOMPARE(ticks(), expected);
    for (const VDDropDownTileEntity &entry : selector->entries())
        QCOMPARE(entry.data()->suffix.size(), 1);
    // Choosing the range already shown still reloads the lists.
    const bool before = crm.refreshLists();
    // refreshLists is a flag that is flipped to ask for a reload, so only its change against the
    // value read before the tap means something.
    selector->entries().at(0).data()->onTap(QVariant());
    QTRY_COMPARE(crm.refreshLists(), !before);
    QCOMPARE(crm.reminderRange(), std::optional<CRMReminderTabActionEntity>(ranges.first()));
    // Another range: on the button, ticked in the menu.
    selector->entries().at(2).data()->onTap(QVariant());
    QTRY_COMPARE(selector->button()->text(), ranges.at(2).title);
    expected[0] = false;
    expected[2] = true;
    QCOMPARE(ticks(), expected);
    shoot(QStringLiteral("reminder_range_en"), selector);
    crm.setReminderRange(std::nullopt);
}

void TestCrmLabelsSampleBackend::floatingPanelPutsLabelsOnItsCustomer()
{
    // Started without being awaited, since the test itself has to find the panel and work with it.
    // The name is passed with spaces around it, and the tooltip checked below must show it
    // trimmed.
    launchDetached(CRMGlobalFunctions::onAddFollowupPressed(m_window.get(), QStringLiteral("CU-1"),
                                                            QStringLiteral("  Mumbai Networks 1 "),
                                                            QStringLiteral("lead"), QStringLiteral("All")),
                   QStringLiteral("test"));
    CrmCustomerFollowupsFloatingWidget *panel = nullptr;
    // The assignment inside the condition is intended: the lookup is repeated until the panel
    // exists, and the pointer found is kept.
    QTRY_VERIFY((panel = m_window->findChild<CrmCustomerFollowupsFloatingWidget *>()));
    CRMAddLabelsButton *button = panel->addLabelsButton();
    QVERIFY(button);
    QVERIFY(panel->panel()->isAncestorOf(button));
    auto *face = button->findChild<VDTertiaryTextButton *>(QStringLiteral("crmAddLabelsButton"));
    QCOMPARE(face->tooltipText(), Tr::constantAddLabel() + QStringLiteral(" to \"Mumbai Networks 1\""));
    // Its popup is for this one customer; closing the panel leaves no customer picked.
    button->showPopup();
    // The selection is held by the controller and not by the panel. It is filled when the popup
    // opens and must be empty again once the popup hides, before the panel is dismissed. The
    // parentheses around the list keep the macro from splitting it at its commas.
    QTRY_COMPARE(CRMController::instance().selectedLeads(),
                 (QList<CRMSelectedLeadEntity>{{QStringLiteral("CU-1"), QStringLiteral("lead")}}));
    button->hidePopup();
    QTRY_VERIFY(CRMController::instance().selectedLeads().isEmpty());
    panel->dismiss();
    QTRY_VERIFY(!m_window->findChild<CrmCustomerFollowupsFloatingWidget *>());
}

// The changed screens in English and Arabic (only with VTX_CRM_SCREENSHOTS).
void TestCrmLabelsSampleBackend::screenshots()
{
    // Skipping is reported as such, so a run without pictures does not look like a passed check.
    if (qEnvironmentVariableIsEmpty("VTX_CRM_SCREENSHOTS"))
        QSKIP("VTX_CRM_SCREENSHOTS is not set");
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        // Language and direction are set before the widgets are built, so that their texts and
        // layout are created in them.
        AppLocalizations::setCurrentLanguage(language);
        qApp->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        auto *dialog = new CrmLabelsManagerDialog(m_window.get());
        dialog->open();
        CrmLabelsManagerWidget *manager = dialog->manager();
        // customersList() can still be null while the manager loads, so it is checked before its
        // total.
        QTRY_VERIFY_WITH_TIMEOUT(manager->customersList() && manager->customersList()->total(), 10000);
        manager->customersList()->openRow(0);
        shoot(QStringLiteral("manager_label_view_%1").arg(language), dialog);
        manager->setCustomersView(LabelCustomersViewEnum::all);
        manager->setCustomersSearch(QStringLiteral("Net"));
        QTRY_VERIFY_WITH_TIMEOUT(manager->customersList()->total(), 10000);
        shoot(QStringLiteral("manager_all_view_%1").arg(language), dialog);
        manager->setSidebarSearch(QStringLiteral("T"));
        shoot(QStringLiteral("manager_sidebar_search_%1").arg(language), dialog);
        // Calls the base class directly. The row opened above left an unsaved edit, and the
        // dialog's own reject() would ask about it and stay open.
        dialog->QDialog::reject();
        auto *selector = new CrmReminderStatusSelectorWidget(m_window.get());
        selector->move(40, 40);
        selector->show();
        selector->button()->click();
        shoot(QStringLiteral("reminder_menu_%1").arg(language));
        // Deleted at once so that neither it nor its menu appears in the pictures that follow.
        delete selector;
        launchDetached(CRMGlobalFunctions::onAddFollowupPressed(m_window.get(), QStringLiteral("CU-1"),
                                                                QStringLiteral("Mumbai Networks 1"),
                                                                QStringLiteral("lead"), QStringLiteral("All")),
                       QStringLiteral("test"));
        QTRY_VERIFY_WITH_TIMEOUT(m_window->findChild<CrmCustomerFollowupsFloatingWidget *>(), 10000);
        shoot(QStringLiteral("floating_panel_%1").arg(language));
        m_window->findChild<CrmCustomerFollowupsFloatingWidget *>()->dismiss();
        // The panel has to be gone before the next language, or the lookup there could find the
        // old one.
        QTRY_VERIFY(!m_window->findChild<CrmCustomerFollowupsFloatingWidget *>());
    }
    // Both settings belong to the whole application, so they are put back to the state the other
    // tests run in.
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    qApp->setLayoutDirection(Qt::LeftToRight);
}

// Creates the QApplication the widgets need and runs the slots. The .moc file is included below
// because a class with Q_OBJECT defined in a source file needs its generated code in the same
// translation unit.
QTEST_MAIN(TestCrmLabelsSampleBackend)
#include "test_crm_labels_sample_backend.moc"
