/*
 * Opens customers' detail pages inside a real CRM page and checks the card, the header buttons,
 * the follow-ups, the labels and the analysis tab against a running sample back-end. Most tests
 * find a customer with leadWhere(), open it through the CRM routes with open() and wait for the
 * page's parts to load. When the page is left, its answer to the list arrives in m_closedWith.
 * Window, CRM page and notices are new for each test, but the back-end keeps its data: released
 * customers and added follow-ups stay. The customer is therefore chosen by its present state and
 * not by a fixed id.
 */
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/controller_registry.h"
#include "core/detached_task.h"
#include "core/env.h"
#include "functions/crm/crm_customer_detail_rules.h"
#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"
#include "crm_screen_fixture.h"
#include "notification_recorder.h"
#include "platform/http_client.h"
#include "presentations/menu/crm/crm_global_functions.h"
#include "presentations/menu/crm/crm_page.h"
#include "presentations/menu/crm/details/crm_customer_followups_floating_widget.h"
#include "presentations/menu/crm/crm_routes.h"
#include "presentations/menu/crm/details/crm_customer_add_edit_followup_widget.h"
#include "presentations/menu/crm/details/crm_customer_analysis_tab_widget.h"
#include "presentations/menu/crm/details/crm_customer_details_header_widget.h"
#include "presentations/menu/crm/details/crm_customer_details_page.h"
#include "presentations/menu/crm/details/crm_customer_details_tab_widget.h"
#include "presentations/menu/crm/details/crm_customer_details_widget.h"
#include "presentations/menu/crm/details/crm_customer_followups_list_view_widget.h"
#include "presentations/menu/crm/details/crm_customer_followups_widget.h"
#include "presentations/menu/crm/details/crm_details_chips_viewer.h"
#include "presentations/menu/crm/labels/crm_add_labels_button.h"
#include "presentations/menu/crm/labels/crm_color_picker_widget.h"
#include "presentations/menu/crm/labels/crm_label_selector_widget.h"
#include "presentations/navigation/vd_navigator.h"
#include "sample_backend_accounts.h"
#include "sample_backend_app_scope.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/confirmation_dialog_widget.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_single_date_picker_widget.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/shared/widgets/graph_analysis_date_filter_panel.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>
#include <QtTest>

using TestSupport::await;

namespace {

// Fetches a tab as the signed-in account sees it. The limit of 500 exceeds the 120 sample
// customers, so no second page is needed.
QList<CrmLeadRemoteModel> crmDetailsLeads(const QString &tab)
{
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    CrmCustomerListApiParamsModel params;
    params.identity = CrmIdentityParams::fromProfile(record ? record->profile : std::nullopt);
    params.customerStatus = tab;
    params.limit = 500;
    return await(CRMController::instance().getCustomerList(params)).leads;
}

QStringList crmDetailsLabelTexts(QWidget *root)
{
    QStringList texts;
    // isVisibleTo() asks whether a label would show if the root did. Labels of a hidden view
    // inside the card are left out, even when the window itself is not on screen.
    for (const QLabel *label : root->findChildren<QLabel *>())
        if (label->isVisibleTo(root))
            texts.append(label->text());
    return texts;
}

} // namespace

// A CRM customer opened from the list against the sample back-end: its card, header actions,
// follow-ups with the editor, the analysis tab and what the page hands back to the list.
class TestCrmCustomerDetailsSampleBackend final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void cardShowsTheRecord();
    void headerButtonsFollowTheRights_data();
    void headerButtonsFollowTheRights();
    void expiryTooltipAtAFixedClock_data();
    void expiryTooltipAtAFixedClock();
    void followupShowsAtOnceAndLandsOnReminders();
    void emptyRemarkSendsNothing();
    void releaseIsHandedBack();
    void failedLoadOffersRetry();
    void analysisTabLoadsAndCaptions();
    void labelIsPutOnTheCustomer();
    void popupPlacement_data();
    void popupPlacement();
    void screenshots();

private:
    // Returns null when the route refuses to open the customer or when the page then on top is of
    // another type.
    CRMCustomerDetailsPage *open(const CrmLeadRemoteModel &lead, const QString &tab = QStringLiteral("All"));
    ConfirmationDialogWidget *dialog() const { return m_window->findChild<ConfirmationDialogWidget *>(); }
    // Gives the first customer that passes the test, from a list requested anew on each call, or
    // nothing if none does.
    std::optional<CrmLeadRemoteModel> leadWhere(const std::function<bool(const CrmLeadRemoteModel &)> &keep,
                                                const QString &tab = QStringLiteral("All"));
    void shoot(const QString &name, QWidget *widget = nullptr);

    SampleBackendAppScope m_scope;
    SampleBackendProcess m_backend;
    std::unique_ptr<QWidget> m_window;
    // Belongs to the window through its parent, so it must not be deleted here. It is valid from
    // init() until cleanup() destroys the window.
    CRMPage *m_crm = nullptr;
    std::unique_ptr<NotificationRecorder> m_notes;
    // Empty until a details page has closed. This tells "not closed yet" from "closed without a
    // change", which is a default response.
    std::optional<CrmDetailPageResponseEntity> m_closedWith;
};

void TestCrmCustomerDetailsSampleBackend::initTestCase()
{
    // Set before the back-end starts, since a running process does not see later changes of the
    // environment.
    qputenv("VTX_SAMPLE_CRM_SIZE", "120");
    QVERIFY(m_scope.start(20));
    QVERIFY(m_backend.start());
    QVERIFY(CrmScreenFixture::signIn("am@demo.vantorix.test", "AccountManager#2025"));
    QVERIFY(AuthController::instance().isLoggedIn());
}

void TestCrmCustomerDetailsSampleBackend::cleanupTestCase()
{
    ControllerRegistry::clear();
    m_scope.finish();
}

void TestCrmCustomerDetailsSampleBackend::init()
{
    m_window = std::make_unique<QWidget>();
    // At this width the follow-ups stand in a column beside the card, and several tests reach the
    // editor and the list through that column.
    m_window->resize(1400, 860);
    auto *layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The routes open the details inside this page's navigator, so it has to exist and be shown
    // before open() is called.
    m_crm = new CRMPage(m_window.get());
    layout->addWidget(m_crm);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_notes = std::make_unique<NotificationRecorder>();
    // The answer of the previous test is dropped, or a check on m_closedWith could be met by a
    // page closed earlier.
    m_closedWith.reset();
}

void TestCrmCustomerDetailsSampleBackend::cleanup()
{
    // The window and the pages in it go first, while the recorder of notices still exists.
    m_window.reset();
    m_notes.reset();
    CRMCustomerDetailsHeaderWidget::setClock({});
}

std::optional<CrmLeadRemoteModel>
TestCrmCustomerDetailsSampleBackend::leadWhere(const std::function<bool(const CrmLeadRemoteModel &)> &keep,
                                               const QString &tab)
{
    for (const CrmLeadRemoteModel &lead : crmDetailsLeads(tab))
        if (keep(lead))
            return lead;
    return std::nullopt;
}

CRMCustomerDetailsPage *TestCrmCustomerDetailsSampleBackend::open(const CrmLeadRemoteModel &lead, const QString &tab)
{
    CrmCustomerDetailPageArgumentsEntity arguments;
    arguments.customerId = lead.customerId.value_or(QString());
    arguments.customerName = lead.customerName.value_or(QString());
    arguments.customerType = lead.customerType.value_or(QString());
    arguments.country = lead.country;
    // The page is told which list tab it was opened from; the tests use "All" unless they pass
    // another.
    arguments.fromTab = tab;
    // The callback runs when the page closes and writes into the test object, which outlives every
    // window made in init().
    if (!CrmRoutes::openCustomerDetails(arguments, [this](const CrmDetailPageResponseEntity &r) { m_closedWith = r; }))
        return nullptr;
    // Ends the page transition at once, so that currentPage() below is the page just opened and a
    // test need not wait for an animation.
    m_crm->navigator()->finishTransitions();
    return qobject_cast<CRMCustomerDetailsPage *>(m_crm->navigator()->currentPage());
}

// Saved under VTX_CRM_SCREENSHOTS when it is set.
void TestCrmCustomerDetailsSampleBackend::shoot(const QString &name, QWidget *widget)
{
    CrmScreenFixture::shoot((widget ? widget : m_window.get()), name);
}

void TestCrmCustomerDetailsSampleBackend::cardShowsTheRecord()
{
    // A locked customer of the account manager's own, with labels.
    const auto lead = leadWhere([](const CrmLeadRemoteModel &l) {
        // Each condition serves a check below: the lock for the header's lock icon, the labels for
        // their viewer, and the manager's name for the row that shows it.
        return l.isLocked && l.amName == QStringLiteral("Daniel Okafor") && !l.labels.isEmpty();
    });
    QVERIFY(lead);
    CRMCustomerDetailsPage *page = open(*lead);
    QVERIFY(page);
    CRMCustomerDetailsWidget *card = page->detailsTab()->card();
    // The page opens before its data has come, so the card is read only after it reports the
    // loaded view.
    QTRY_COMPARE_WITH_TIMEOUT(card->view(), CRMCustomerDetailsWidget::View::loaded, 10000);
    const QStringList texts = crmDetailsLabelTexts(card);
    QVERIFY(texts.contains(*lead->customerName));
    for (const QString &row :
         {Tr::constantCustomerDetails(), Tr::constantLastInteractions(), Tr::constantAccountManager(),
          Tr::constantCompanyWebsite(), Tr::constantUsers(), QStringLiteral("Daniel Okafor")})
        QVERIFY2(texts.contains(row), qPrintable(row));
    QVERIFY(card->findChild<CrmDetailsChipsViewer *>(QStringLiteral("crmLabelsViewer")));
    QVERIFY(card->findChild<CrmDetailsChipsViewer *>(QStringLiteral("crmTagsViewer")));
    QVERIFY(card->findChild<QWidget *>(QStringLiteral("crmHeaderLockIcon")));
    // The follow-ups column stands beside the card.
    QVERIFY(page->detailsTab()->followupsColumn());
    QVERIFY(page->detailsTab()->followupsColumn()->width() <= 430);
    // A refresh shows the placeholder, then the card again; the header is the same one.
    QPointer<CRMCustomerDetailsHeaderWidget> header = card->header();
    // The spy is set up before the reload, as it records only signals sent after its creation.
    // Exactly one refresh may be announced for one reload.
    QSignalSpy refreshed(&CRMController::instance(), &CRMController::refreshDetailsChanged);
    page->reload();
    QCOMPARE(refreshed.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(card->view(), CRMCustomerDetailsWidget::View::loaded, 10000);
    // The guarded pointer would have become null if the reload had deleted the header, so equality
    // shows that the same header was kept and not built again.
    QCOMPARE(card->header(), header.data());
    // Leaving without a change hands back nothing.
    page->goBack();
    // The answer must have arrived at all before its content is compared. A page left unchanged
    // still reports back, with a default response.
    QVERIFY(m_closedWith);
    QCOMPARE(*m_closedWith, CrmDetailPageResponseEntity{});
}

void TestCrmCustomerDetailsSampleBackend::headerButtonsFollowTheRights_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("buttons");
    // The two rows differ in the Release button: a customer in the open pool has no manager to be
    // released from, so it offers the lock toggle alone.
    QTest::newRow("own locked, not open") << "ownLocked" << QStringList{"crmHeaderLockToggle", "crmHeaderRelease"};
    QTest::newRow("open pool") << "open" << QStringList{"crmHeaderLockToggle"};
}

void TestCrmCustomerDetailsSampleBackend::headerButtonsFollowTheRights()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, buttons);
    // The open customer must also be unlocked and the own one locked, so that the toggle's caption
    // is checked in both directions, "Lock" and "Unlock".
    const auto lead = leadWhere([kind](const CrmLeadRemoteModel &l) {
        if (kind == QLatin1String("open"))
            return l.cusStatus == QStringLiteral("Open") && !l.isLocked;
        return l.isLocked && l.amName == QStringLiteral("Daniel Okafor") && l.cusStatus != QStringLiteral("Open");
    });
    QVERIFY(lead);
    CRMCustomerDetailsPage *page = open(*lead);
    CRMCustomerDetailsWidget *card = page->detailsTab()->card();
    QTRY_COMPARE_WITH_TIMEOUT(card->view(), CRMCustomerDetailsWidget::View::loaded, 10000);
    QStringList shown;
    // The search also finds hidden buttons, so a button the account may not use has to be absent
    // and not merely invisible. The name prefix leaves out other buttons in the header.
    for (const VDPrimaryTextButton *button : card->header()->findChildren<VDPrimaryTextButton *>())
        if (button->objectName().startsWith(QLatin1String("crmHeader")))
            shown.append(button->objectName());
    // The order of the buttons is not part of the check, so both lists are sorted before they are
    // compared.
    shown.sort();
    buttons.sort();
    QCOMPARE(shown, buttons);
    const auto *toggle = card->header()->findChild<VDPrimaryTextButton *>(QStringLiteral("crmHeaderLockToggle"));
    QCOMPARE(toggle->text(), lead->isLocked ? Tr::constantUnlock() : Tr::constantLock());
}

void TestCrmCustomerDetailsSampleBackend::expiryTooltipAtAFixedClock_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<int>("glow");
    // The clock stands at 23:00 on 5 March, so twelve hours back is 11:00 the same day. This still
    // reads "Expires on" and has the strongest glow, 2.
    QTest::newRow("12 hours past") << -12 << "Expires on: Mar 05, 2025" << 2;
    // Twenty-five hours back is 22:00 on 4 March. The wording changes to "Expired on" and the glow
    // ends.
    QTest::newRow("25 hours past") << -25 << "Expired on: Mar 04, 2025" << 0;
    // 4 * 24 + 1 is 97 hours, which leads from 23:00 on 5 March to midnight at the start of 10
    // March. The extra hour moves the date shown from the 9th to the 10th.
    QTest::newRow("4 days ahead") << 4 * 24 + 1 << "Expires on: Mar 10, 2025" << 1;
    // 168 hours lead to 23:00 on 12 March, which is far enough ahead for no glow at all.
    QTest::newRow("a week ahead") << 7 * 24 << "Expires on: Mar 12, 2025" << 0;
}

void TestCrmCustomerDetailsSampleBackend::expiryTooltipAtAFixedClock()
{
    QFETCH(int, hours);
    QFETCH(QString, tooltip);
    QFETCH(int, glow);
    // The time is passed in as an argument, so the expected texts do not depend on the day the
    // test runs.
    const QDateTime now(QDate(2025, 3, 5), QTime(23, 0));
    // Widened before the multiplication, so the seconds are computed in 64 bits.
    const QDateTime expiry = now.addSecs(qint64(hours) * 3600);
    QCOMPARE(CRMCustomerDetailsHeaderWidget::expiryTooltip(expiry, now), std::optional<QString>(tooltip));
    QCOMPARE(CRMCustomerDetailsHeaderWidget::expiryGlowCount(CrmCustomerDetailRules::expiryDays(expiry, now)), glow);
    // Without an expiry date there is no tooltip at all, which is not the same as an empty one.
    QCOMPARE(CRMCustomerDetailsHeaderWidget::expiryTooltip(std::nullopt, now), std::nullopt);
}

void TestCrmCustomerDetailsSampleBackend::followupShowsAtOnceAndLandsOnReminders()
{
    const auto lead = leadWhere([](const CrmLeadRemoteModel &l) {
        return l.amName == QStringLiteral("Daniel Okafor") && l.cusStatus != QStringLiteral("Open");
    });
    QVERIFY(lead);
    CRMCustomerDetailsPage *page = open(*lead);
    auto *column = qobject_cast<CRMCustomerFollowupsWidget *>(page->detailsTab()->followupsColumn());
    QVERIFY(column);
    CRMCustomerFollowupsListViewWidget *list = column->list();
    // The count taken below is the base for "one more", so the first page of follow-ups must have
    // arrived before it.
    QTRY_VERIFY_WITH_TIMEOUT(!list->isLoading(), 10000);
    QVERIFY(!list->hasError());
    const int before = list->state().loadedCount();
    // The flag is only ever compared with its earlier value: a change means that the lists were
    // asked to reload.
    const bool listsBefore = CRMController::instance().refreshLists();

    CRMCustomerAddEditFollowupWidget *editor = column->editor();
    // Tomorrow is in the future at whatever hour the test runs. The time has no seconds, so the
    // value can be compared exactly after its way through the editor.
    const QDateTime reminder(QDate::currentDate().addDays(1), QTime(15, 30));
    editor->updateDate(reminder);
    // Choosing a reminder date sets the status to "Scheduled" by itself.
    QCOMPARE(editor->status(), std::optional<QString>(QStringLiteral("Scheduled")));
    editor->updateStatus(QStringLiteral("Won"));
    // Taking the date away leaves a status chosen by hand alone, so "Won" must still be there.
    editor->updateDate(std::nullopt);
    QCOMPARE(editor->status(), std::optional<QString>(QStringLiteral("Won")));
    // The status is cleared before the date is set again, so that the follow-up goes out as
    // "Scheduled", as the shown entry is checked to be below.
    editor->updateStatus(std::nullopt);
    editor->updateDate(reminder);
    // The spaces at both ends are deliberate: the entry shown later must carry the text without
    // them.
    editor->remarkField()->setText(QStringLiteral("  Called about the router offer  "));
    editor->submit();
    // Not being busy is no proof of success, since a refused submission ends idle as well. The
    // emptied remark field is what tells that the follow-up was accepted.
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isBusy() && editor->remarkField()->text().isEmpty(), 10000);
    QCOMPARE(editor->status(), std::nullopt);
    QCOMPARE(editor->reminderDate(), std::nullopt);
    // Shown at once, newest, without a reload; the CRM lists are asked to reload.
    QCOMPARE(list->state().loadedCount(), before + 1);
    // Follow-ups are grouped by day with the newest first, so the new one is the first entry of
    // the first day.
    const CrmFollowupRemoteModel shown = list->state().days().first().followups.first();
    QCOMPARE(shown.remark, std::optional<QString>(QStringLiteral("Called about the router offer")));
    QCOMPARE(shown.followupStatus, std::optional<QString>(QStringLiteral("Scheduled")));
    QCOMPARE(shown.scheduleDate, std::optional<QDateTime>(reminder));
    QVERIFY(CRMController::instance().refreshLists() != listsBefore);
    // The reminder puts the customer on the Reminders tab.
    QVERIFY(leadWhere([&lead](const CrmLeadRemoteModel &l) { return l.customerId == lead->customerId; },
                      QStringLiteral("Reminder")));
    // A reload from the first page shows it too, as the newest.
    page->reload();
    // Loading must be over and the list filled before its first entry is read, because first() on
    // an empty list is not allowed.
    QTRY_VERIFY_WITH_TIMEOUT(!list->isLoading() && !list->state().isEmpty(), 10000);
    // After the reload the entry comes from the back-end, which shows that it was stored and not
    // just added to the list on screen.
    QCOMPARE(list->state().days().first().followups.first().remark, shown.remark);
}

void TestCrmCustomerDetailsSampleBackend::emptyRemarkSendsNothing()
{
    const auto lead =
        leadWhere([](const CrmLeadRemoteModel &l) { return l.amName == QStringLiteral("Daniel Okafor"); });
    CRMCustomerDetailsPage *page = open(*lead);
    auto *column = qobject_cast<CRMCustomerFollowupsWidget *>(page->detailsTab()->followupsColumn());
    QTRY_VERIFY_WITH_TIMEOUT(!column->list()->isLoading(), 10000);
    const int before = column->list()->state().loadedCount();
    // A status is chosen so that the test can show it survives the refusal: the user corrects the
    // remark and keeps the rest of the input.
    column->editor()->updateStatus(QStringLiteral("Won"));
    // A remark made of spaces counts as empty, in line with the trimming checked in the test
    // above.
    column->editor()->remarkField()->setText(QStringLiteral("   "));
    column->editor()->submit();
    QTRY_COMPARE(m_notes->lastBody(NotificationType::error), QStringLiteral("Please provide the remark"));
    QVERIFY(!column->editor()->isBusy());
    QCOMPARE(column->editor()->status(), std::optional<QString>(QStringLiteral("Won")));
    QCOMPARE(column->list()->state().loadedCount(), before);
}

void TestCrmCustomerDetailsSampleBackend::releaseIsHandedBack()
{
    // The customer must not be in the open pool, since the header then has no Release button. The
    // change of status is also what the test follows to its end.
    const auto lead = leadWhere([](const CrmLeadRemoteModel &l) {
        return l.amName == QStringLiteral("Daniel Okafor") && l.cusStatus != QStringLiteral("Open") && !l.isLocked;
    });
    QVERIFY(lead);
    CRMCustomerDetailsPage *page = open(*lead);
    CRMCustomerDetailsWidget *card = page->detailsTab()->card();
    QTRY_COMPARE_WITH_TIMEOUT(card->view(), CRMCustomerDetailsWidget::View::loaded, 10000);
    auto *release = card->header()->findChild<VDPrimaryTextButton *>(QStringLiteral("crmHeaderRelease"));
    QVERIFY(release);
    QTest::mouseClick(release, Qt::LeftButton);
    QTRY_VERIFY(dialog());
    QTest::mouseClick(dialog()->findChild<QPushButton *>(QStringLiteral("confirmationConfirm")), Qt::LeftButton);
    // The page notes the change for its answer as soon as the release has succeeded, before anyone
    // leaves the page.
    QTRY_VERIFY_WITH_TIMEOUT(page->response().changed, 10000);
    // The card reloads: the customer is now in the open pool, without a Release button.
    QTRY_COMPARE_WITH_TIMEOUT(card->view(), CRMCustomerDetailsWidget::View::loaded, 10000);
    // The loaded view alone could still be the one from before the release, so the test waits for
    // the record itself to show the new status.
    QTRY_COMPARE_WITH_TIMEOUT(card->record()->customerStatus, std::optional<QString>(QStringLiteral("Open")), 10000);
    QTRY_VERIFY(!card->header()->findChild<VDPrimaryTextButton *>(QStringLiteral("crmHeaderRelease")));
    page->goBack();
    // The list relies on this flag to learn that a customer it shows has changed while the page
    // was open.
    QVERIFY(m_closedWith && m_closedWith->changed);
}

void TestCrmCustomerDetailsSampleBackend::failedLoadOffersRetry()
{
    const auto lead =
        leadWhere([](const CrmLeadRemoteModel &l) { return l.amName == QStringLiteral("Daniel Okafor"); });
    // Switched on only after the customer has been found, because that search needs a working
    // back-end.
    QVERIFY(CrmScreenFixture::control(QStringLiteral("fail")));
    // Lifts the failure if a check ends the test early; otherwise every later test would meet a
    // failing back-end.
    auto heal = qScopeGuard([] { QVERIFY(CrmScreenFixture::control(QStringLiteral("heal"))); });
    CRMCustomerDetailsPage *page = open(*lead);
    CRMCustomerDetailsWidget *card = page->detailsTab()->card();
    QTRY_COMPARE_WITH_TIMEOUT(card->view(), CRMCustomerDetailsWidget::View::failed, 10000);
    QVERIFY(crmDetailsLabelTexts(card).contains(Tr::constantFailedToLoadTheCustomerDetails()));
    auto *column = qobject_cast<CRMCustomerFollowupsWidget *>(page->detailsTab()->followupsColumn());
    // The card and the follow-ups load separately, so each has to report its own failure.
    QTRY_VERIFY_WITH_TIMEOUT(column->list()->hasError(), 10000);
    shoot(QStringLiteral("details_failed_en"));
    // The guard is released because the next line lifts the failure itself, in the middle of the
    // test, so that the retries can succeed.
    heal.dismiss();
    QVERIFY(CrmScreenFixture::control(QStringLiteral("heal")));
    // The follow-ups' own Retry loads them again.
    auto *followupsRetry = column->list()->findChild<VDPrimaryTextButton *>(QStringLiteral("crmFollowupsRetry"));
    QVERIFY(followupsRetry);
    QTest::mouseClick(followupsRetry, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!column->list()->hasError(), 10000);
    // The card has a Retry of its own; the one clicked above belongs to the follow-ups.
    QTest::mouseClick(card->findChild<VDPrimaryTextButton *>(QStringLiteral("crmDetailsRetry")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(card->view(), CRMCustomerDetailsWidget::View::loaded, 10000);
}

void TestCrmCustomerDetailsSampleBackend::analysisTabLoadsAndCaptions()
{
    const auto lead =
        leadWhere([](const CrmLeadRemoteModel &l) { return l.amName == QStringLiteral("Daniel Okafor"); });
    CRMCustomerDetailsPage *page = open(*lead);
    page->showTab(1);
    QVERIFY(page->isAnalysisTab());
    auto *analysis = page->findChild<CRMCustomerAnalysisTabWidget *>();
    QVERIFY(analysis);
    // A customer may have nothing to analyse, so both the filled and the empty view count as a
    // finished load. Any other view runs into the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(analysis->view() == CRMCustomerAnalysisTabWidget::View::blocks
                                 || analysis->view() == CRMCustomerAnalysisTabWidget::View::empty,
                             15000);
    QVERIFY(page->findChild<QWidget *>(QStringLiteral("crmDetailsAnalysisFilter")));
    // The reply does not have to name a date range, and the caption is checked only when it does.
    if (analysis->reply()->dateRangeText) {
        auto *caption = page->findChild<QLabel *>(QStringLiteral("crmDetailsDateRange"));
        QTRY_COMPARE(caption->text(), *analysis->reply()->dateRangeText);
        QVERIFY(caption->isVisible());
        page->showTab(0);
        // The caption belongs to the analysis tab and has to disappear once the first tab is shown
        // again.
        QVERIFY(!caption->isVisible());
    }
    // The tag joins the customer's id and type, so customers that share an id but differ in type
    // get different tags.
    QCOMPARE(CRMCustomerAnalysisTabWidget::controllerTag(QStringLiteral("77"), QStringLiteral("distributor")),
             QStringLiteral("TAG_77_distributor"));
    // The amounts show the rule: thousands are grouped, decimals appear only as far as they are
    // needed, as in 1234.5 giving "$1,234.5", and a missing total reads "$0".
    QCOMPARE(CRMCustomerAnalysisTabWidget::grandTotalText(1234), QStringLiteral("$1,234"));
    QCOMPARE(CRMCustomerAnalysisTabWidget::grandTotalText(1234.5), QStringLiteral("$1,234.5"));
    QCOMPARE(CRMCustomerAnalysisTabWidget::grandTotalText(1234.56), QStringLiteral("$1,234.56"));
    QCOMPARE(CRMCustomerAnalysisTabWidget::grandTotalText(std::nullopt), QStringLiteral("$0"));
}

void TestCrmCustomerDetailsSampleBackend::labelIsPutOnTheCustomer()
{
    // A customer without labels is chosen, so that a label found on the reloaded card can only be
    // the one added here.
    const auto lead = leadWhere(
        [](const CrmLeadRemoteModel &l) { return l.amName == QStringLiteral("Daniel Okafor") && l.labels.isEmpty(); });
    QVERIFY(lead);
    // The account's labels come from a load that may still be running when the test starts, and
    // the popup is opened only after it.
    QTRY_VERIFY_WITH_TIMEOUT(CRMController::instance().crmLocalModel().has_value(), 10000);
    CRMCustomerDetailsPage *page = open(*lead);
    auto *column = qobject_cast<CRMCustomerFollowupsWidget *>(page->detailsTab()->followupsColumn());
    auto *button = column->findChild<CRMAddLabelsButton *>();
    QVERIFY(button);
    button->showPopup();
    CrmAddLabelsPopup *popup = button->popup();
    QVERIFY(popup);
    // Opening the popup selects the customer, and the selection is what the new label will be put
    // on.
    QTRY_COMPARE(CRMController::instance().selectedLeads().size(), 1);
    // A blank name is refused where it is typed.
    popup->setName(QStringLiteral("   "));
    popup->add();
    QTRY_VERIFY(!popup->isBusy());
    // The popup stays open with its message, so the next attempt can go on in the same one.
    QCOMPARE(popup->error(), std::optional<QString>(Tr::constantPleaseProvideAValidLabelName()));
    // The palette ticks the colour shown, and only it.
    auto *picker = popup->findChild<CrmColorPickerWidget *>();
    picker->showPalette();
    int ticked = 0;
    // Counts the entries marked through a dynamic property. A count of one rules out both a
    // palette without a tick and one that leaves an old tick standing.
    for (const QObject *entry : picker->palette()->findChildren<QObject *>(QStringLiteral("crmColorEntry")))
        ticked += entry->property("ticked").toBool() ? 1 : 0;
    QCOMPARE(ticked, 1);
    const QColor chosen = CRMController::getLabelColorsList().at(3);
    picker->choose(chosen);
    // Choosing a colour closes the palette and hands the colour to the popup, with no further
    // confirmation.
    QVERIFY(!picker->isPaletteOpen());
    QCOMPARE(popup->color(), chosen);
    shoot(QStringLiteral("add_label_en"));
    popup->setName(QStringLiteral("Trade fair"));
    popup->add();
    // The popup closes only after success, so its absence is the sign to wait for. If it stays,
    // the last error notice is printed with the failure. The popup pointer must not be used from
    // here on.
    QTRY_VERIFY2_WITH_TIMEOUT(!button->popup(), qPrintable(m_notes->lastBody(NotificationType::error)), 10000);
    // The lists' refresh loads the stored record again; the label is in it.
    const auto storedTitled = [](const QString &title) {
        // The record is held in a local, so begin() and end() below belong to the same list.
        const std::optional<CRMLocalModel> record = CRMController::instance().crmLocalModel();
        return record
               && std::any_of(record->labels.begin(), record->labels.end(),
                              [&title](const CRMLabelLocalModel &l) { return l.title == title; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(storedTitled(QStringLiteral("Trade fair")), 10000);
    // This copy is kept to the end of the test. The iterator found in it below is still used after
    // the label has been deleted from the store.
    const std::optional<CRMLocalModel> stored = CRMController::instance().crmLocalModel();
    const auto label = std::find_if(stored->labels.begin(), stored->labels.end(), [](const CRMLabelLocalModel &l) {
        return l.title == QStringLiteral("Trade fair");
    });
    QVERIFY(label != stored->labels.end());
    // The label is stored as four fractions, and turning them back into a colour can shift a
    // channel slightly, so the colours are compared with sameColor() and not with ==.
    QVERIFY(CrmColorPickerWidget::sameColor(
        QColor::fromRgbF(float(*label->red), float(*label->green), float(*label->blue), float(*label->alpha)), chosen));
    QTRY_VERIFY(CRMController::instance().selectedLeads().isEmpty());
    // The card reloads with the label; the CRM list finds the customer under it.
    CRMCustomerDetailsWidget *card = page->detailsTab()->card();
    // All three conditions are polled together, because the card passes through a reload in which
    // it may have no record or still the one without labels.
    QTRY_VERIFY_WITH_TIMEOUT(card->view() == CRMCustomerDetailsWidget::View::loaded && card->record()
                                 && !card->record()->labels.isEmpty(),
                             10000);
    // The customer is matched by id as well as by label, so another customer carrying the label
    // would not do.
    const auto inList = leadWhere([&lead](const CrmLeadRemoteModel &l) {
        return l.customerId == lead->customerId
               && std::any_of(l.labels.begin(), l.labels.end(),
                              [](const CrmLabelRemoteModel &x) { return x.labelName == QStringLiteral("Trade fair"); });
    });
    QVERIFY(inList);

    // Chosen as the lists' sub-tab, the selector shows it with "Clear"; deleting it, once
    // confirmed, takes it from the store and gives the lists back "All".
    auto *selector = new CrmLabelSelectorWidget(stored->labels, m_window.get());
    selector->show();
    CrmLabelSelectorWidget::chooseLabel(*label);
    // A chosen label becomes the sub-tab of the CRM lists, with its title in both text fields of
    // the entity.
    QCOMPARE(CRMController::instance().subTab(), (CRMSubTabLabelEntity{"Trade fair", "Trade fair", true}));
    QTRY_VERIFY(selector->findChild<QWidget *>(QStringLiteral("crmLabelSelectorClear")));
    shoot(QStringLiteral("label_selector_en"));
    // Started detached because the deletion waits for the confirmation, and the test has to go on
    // to click it.
    launchDetached(CrmLabelSelectorWidget::deleteLabel(m_window.get(), *label), QStringLiteral("test"));
    QTRY_VERIFY(dialog());
    QTest::mouseClick(dialog()->findChild<QPushButton *>(QStringLiteral("confirmationConfirm")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_notes->lastBody(NotificationType::success), Tr::constantLabelDeletedSuccessfully(),
                              10000);
    // The lists were filtered by the label that has just gone, so the choice must return to the
    // default.
    QCOMPARE(CRMController::instance().subTab(), CRMController::getDefaultSubTabLabel());
    // storedTitled() is also false while no record is loaded. The record's presence is therefore
    // required too, or a reload under way would pass for the deletion.
    QTRY_VERIFY_WITH_TIMEOUT(CRMController::instance().crmLocalModel() && !storedTitled(QStringLiteral("Trade fair")),
                             10000);
    QTRY_VERIFY(!selector->findChild<QWidget *>(QStringLiteral("crmLabelSelectorClear")));
    // Only an administrator deletes a global label; anyone a personal one.
    CRMLabelLocalModel global;
    global.isGlobal = true;
    // The second argument tells whether the account is an administrator's, and it matters for
    // global labels alone: the personal label below may go even with false.
    QVERIFY(!CrmLabelSelectorWidget::mayDelete(global, false));
    QVERIFY(CrmLabelSelectorWidget::mayDelete(global, true));
    QVERIFY(CrmLabelSelectorWidget::mayDelete(CRMLabelLocalModel{}, false));
}

void TestCrmCustomerDetailsSampleBackend::popupPlacement_data()
{
    // The rectangle is optional, because a button that is not on screen has no position to measure
    // from.
    QTest::addColumn<std::optional<QRect>>("button");
    QTest::addColumn<bool>("rtl");
    QTest::addColumn<int>("placement");
    using P = CRMAddLabelsButton::Placement;
    // The button spans 600 to 632 of a width of 1280, which leaves room on both sides for a
    // centred popup.
    QTest::newRow("middle") << std::optional<QRect>(QRect(600, 10, 32, 32)) << false << int(P::centred);
    QTest::newRow("near the right edge") << std::optional<QRect>(QRect(1100, 10, 32, 32)) << false
                                         << int(P::alignedRight);
    QTest::newRow("near the left edge, Arabic")
        << std::optional<QRect>(QRect(100, 10, 32, 32)) << true << int(P::alignedLeft);
    // The same rectangle as in the Arabic row above, but read from left to right: the alignment to
    // the left edge depends on the direction and not on the position alone.
    QTest::newRow("near the left edge") << std::optional<QRect>(QRect(100, 10, 32, 32)) << false << int(P::centred);
    QTest::newRow("not on screen") << std::optional<QRect>() << false << int(P::alignedRight);
}

void TestCrmCustomerDetailsSampleBackend::popupPlacement()
{
    QFETCH(std::optional<QRect>, button);
    QFETCH(bool, rtl);
    QFETCH(int, placement);
    // The rule is a static function of rectangle, width and direction, so the edges can be tested
    // without moving a real window.
    QCOMPARE(int(CRMAddLabelsButton::placementFor(button, 1280, rtl)), placement);
}

// The screens in English and Arabic, wide and narrow (only with VTX_CRM_SCREENSHOTS).
void TestCrmCustomerDetailsSampleBackend::screenshots()
{
    // The variable names where the pictures go. Without it the test has no output and is skipped.
    if (qEnvironmentVariableIsEmpty("VTX_CRM_SCREENSHOTS"))
        QSKIP("VTX_CRM_SCREENSHOTS is not set");
    const auto lead = leadWhere([](const CrmLeadRemoteModel &l) {
        return l.isLocked && l.amName == QStringLiteral("Daniel Okafor") && !l.labels.isEmpty();
    });
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        AppLocalizations::setCurrentLanguage(language);
        qApp->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        // Each width starts from the list page with the customer opened again, so the loading
        // state can be pictured in both layouts.
        for (const int width : {1400, 1100}) {
            m_window->resize(width, 860);
            CRMCustomerDetailsPage *page = open(*lead);
            CRMCustomerDetailsWidget *card = page->detailsTab()->card();
            // Taken straight after opening, before the event loop has had a chance to deliver the
            // reply.
            shoot(QStringLiteral("details_loading_%1_%2").arg(language).arg(width));
            QTRY_COMPARE_WITH_TIMEOUT(card->view(), CRMCustomerDetailsWidget::View::loaded, 10000);
            shoot(QStringLiteral("details_%1_%2").arg(language).arg(width));
            auto *column = qobject_cast<CRMCustomerFollowupsWidget *>(page->detailsTab()->followupsColumn());
            // The popups are pictured once for each language, at the wide size, and only if the
            // follow-ups column is there.
            if (width == 1400 && column) {
                auto *button = column->findChild<CRMAddLabelsButton *>();
                button->showPopup();
                shoot(QStringLiteral("add_label_%1").arg(language));
                button->popup()->findChild<CrmColorPickerWidget *>()->showPalette();
                shoot(QStringLiteral("color_picker_%1").arg(language));
                // Hidden before the floating follow-ups are opened, so that the popup does not
                // cover them in the next picture.
                button->hidePopup();
                // Detached because the action goes on while the floating follow-ups are open, and
                // the test must take the picture meanwhile.
                launchDetached(CRMGlobalFunctions::onAddFollowupPressed(
                                   page, lead->customerId.value_or(QString()), lead->customerName.value_or(QString()),
                                   lead->customerType.value_or(QString()), QStringLiteral("All")),
                               QStringLiteral("test"));
                QTRY_VERIFY_WITH_TIMEOUT(m_window->findChild<CrmCustomerFollowupsFloatingWidget *>(), 10000);
                shoot(QStringLiteral("floating_followups_%1").arg(language));
                m_window->findChild<CrmCustomerFollowupsFloatingWidget *>()->dismiss();
                // The floating widget has to be gone before the date picker is shown, or both
                // would be in one picture.
                QTRY_VERIFY(!m_window->findChild<CrmCustomerFollowupsFloatingWidget *>());
                column->editor()->showDateTimePicker();
                shoot(QStringLiteral("date_picker_%1").arg(language));
                // The picker is deleted directly, so it does not stand over the analysis tab
                // pictured next.
                qDeleteAll(m_window->findChildren<VDSingleDatePickerWidget *>());
            }
            page->showTab(1);
            shoot(QStringLiteral("analysis_%1_%2").arg(language).arg(width));
            page->goBack();
            // Completes the way back to the list, so that the next round opens its page from there
            // and not from within a transition.
            m_crm->navigator()->finishTransitions();
        }
    }
    // The loop ends in Arabic, and both settings hold for the whole process, so they are put back
    // here.
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    qApp->setLayoutDirection(Qt::LeftToRight);
}

QTEST_MAIN(TestCrmCustomerDetailsSampleBackend)
#include "test_crm_customer_details_sample_backend.moc"
