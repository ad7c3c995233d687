/*
 * Tests the team list, the form that adds or edits a member and the editor of a member's access
 * rights, each against a sample back-end process. Loading fills the member list in the shared
 * ProfileController; the page filters that list by tab, search text and dates, while form and
 * editor send changes and report with a signal and a notification. Some tests change the
 * back-end's data, so their order matters. The login, the tab index and the price columns also
 * outlive a test: init() resets the tab, and tests in the middle of the run put the other two
 * back.
 */
#include "core/app_exception.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/profile/profile_controller.h"
#include "controllers/root_controller.h"
#include "presentations/root/global_key_handler.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "functions/show_notification.h"
#include "l10n/app_localizations.h"
#include "notification_recorder.h"
#include "presentations/profile/profile_phone_field.h"
#include "presentations/profile/profile_style.h"
#include "presentations/profile/profile_update_user_password_text_field.h"
#include "presentations/profile/profile_user_access_level_loader.h"
#include "presentations/profile/profile_user_access_level_settings_root_widget.h"
#include "presentations/profile/profile_users_and_permissions_add_edit_users_page.h"
#include "presentations/profile/profile_users_and_permissions_page.h"
#include "sample_backend_accounts.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "widgets/base/app_tab_bar_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/vd_date_range_picker_controller.h"
#include "widgets/base/vd_shimmer_box.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QCheckBox>
#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QLabel>
#include <QDir>
#include <QtTest>

using TestSupport::await;

namespace {

// Keeps the order of the list and turns a missing id into an empty string, so a comparison with
// this result checks order and number of the members as well as their ids.
QStringList teamIds(const QList<ProfilePartnerUserRemoteModel> &users)
{
    QStringList ids;
    for (const auto &user : users)
        ids.append(user.userId.value_or(QString()));
    return ids;
}

// The result points into a static copy of the controller's list, which the next call replaces. A
// pointer is therefore good until the next call, and a test that needs the member longer copies
// it. It is null when no member has the id, and the delete test uses that to see that one is gone.
// A member without an id matches nothing.
const ProfilePartnerUserRemoteModel *teamMember(const QString &id)
{
    static QList<ProfilePartnerUserRemoteModel> users;
    users = ProfileController::instance().users();
    for (const auto &user : users)
        if (user.userId == id)
            return &user;
    return nullptr;
}

} // namespace

// Users & Permissions, the team form and the access-level editor against the sample back-end,
// signed in as the administrator (and as the partner for the editor's partner view).
class TestProfileTeamPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    // Qt Test runs the tests in this order. The count of ten members holds here because the tests
    // that remove a member and add another come later.
    void tabsCountMembersOfEachDepartment();
    void captionsFollowTheLanguagesWordOrder_data();
    void captionsFollowTheLanguagesWordOrder();
    void dateFilterKeepsBothEnds();
    void searchByNameOrEmail();
    void ctrlFOpensThePagesSearch();
    void searchOverlayClosesOnAPressOutside();
    void statusSwitchUndoneOnRefusal();
    void deleteRemovesOrKeeps();
    void formChecksInOrder_data();
    void formChecksInOrder();
    void formAddsAndEdits();
    void passwordRulesPanelWhileFocused();
    void passwordRulesPanelInsideATallForm();
    void passwordFieldsHaveTheFormsFieldSize_data();
    void passwordFieldsHaveTheFormsFieldSize();
    void editorFillsAndSends();
    void editorFailureAndRetry();
    void editorAsPartner();
    void closedWhileSaving_data();
    void closedWhileSaving();
    void tabRowShowsWholeLabels_data();
    void tabRowShowsWholeLabels();
    void screenshots();

private:
    void signIn(const QString &email, const QString &password);
    void sampleControl(const QString &action, const QString &key = {});
    void loadTeam();

    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
    NotificationRecorder m_notes;
    // Parent of the forms and editors that tests build on the stack. Being the last member it is
    // destroyed first; by then those children have already removed themselves from it.
    QWidget m_window;
};

// The configuration folder is redirected before the first controller is used, and the back-end
// must run before the sign-in. The administrator stays signed in for the tests below until one
// signs in as somebody else.
void TestProfileTeamPages::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(m_backend.start());
    m_data.open();
    signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025"));
    m_window.resize(1400, 900);
}

void TestProfileTeamPages::cleanupTestCase()
{
    ControllerRegistry::clear();
}

// The tab index sits in the shared controller, so without the reset a page would open on the tab
// that the previous test or data row chose.
void TestProfileTeamPages::init()
{
    m_notes.clear();
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    ProfileController::instance().setUsersTabIndex(0);
}

void TestProfileTeamPages::signIn(const QString &email, const QString &password)
{
    QVERIFY(SampleBackendAccounts::signIn(email, password));
}

// Fetches the members of the signed-in account's company into ProfileController, where the pages
// and teamMember() read them. It needs a login record with a general part, as the partner id is
// taken from there. The separate flag tells a failed load from a team without members, which an
// empty list alone could not.
void TestProfileTeamPages::loadTeam()
{
    const auto record = AuthController::instance().loginModel();
    await(ProfileController::instance().getPartnersUsersList(record->profile->general->partnerId.value_or(QString()),
                                                             record->token.value_or(QString())));
    QVERIFY(!ProfileController::instance().usersLoadFailed());
}

void TestProfileTeamPages::sampleControl(const QString &action, const QString &key)
{
    SampleBackendControl::Fields fields{{QStringLiteral("action"), action}, {QStringLiteral("key"), key}};
    QVERIFY(SampleBackendControl::post(QStringLiteral("profile"), fields));
}

// The eight counts add up to ten, but not because each of the ten members counts once: one is in
// two departments and one is in none, so nine members give ten entries. The same tab index then
// selects both the list and the caption of the add button.
void TestProfileTeamPages::tabsCountMembersOfEachDepartment()
{
    ProfileController::instance().setUsers({});
    ProfileUsersAndPermissionsPage page;
    // An empty list is fetched when the page opens.
    QTRY_COMPARE(ProfileController::instance().users().size(), 10);
    // Owner, Business ("BUSINESS"), Sales and Marketing (one member in both), Technical,
    // Logistics, Accounts, Other; the member without a department is in none.
    QCOMPARE(page.tabCounts(), (QList<int>{1, 1, 2, 1, 1, 2, 1, 1}));
    ProfileController::instance().setUsersTabIndex(0);
    QCOMPARE(page.addButtonText(), QStringLiteral("Add Owner"));
    ProfileController::instance().setUsersTabIndex(2);
    QCOMPARE(page.addButtonText(), QStringLiteral("Add Sales User"));
    // Member 322 belongs to Sales and to Marketing and so appears under tab 2 and again under tab
    // 3.
    QCOMPARE(teamIds(page.shownUsers()), (QStringList{"12", "322"}));
    ProfileController::instance().setUsersTabIndex(3);
    QCOMPARE(teamIds(page.shownUsers()), QStringList{"322"});
}

void TestProfileTeamPages::captionsFollowTheLanguagesWordOrder_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("salesTab");
    QTest::addColumn<QString>("businessTab");
    QTest::addColumn<QString>("addSales");
    QTest::addColumn<QString>("stockLocation");
    QTest::newRow("English: the qualifier first") << "en"
                                                  << "Sales Dept"
                                                  << "Business Manager"
                                                  << "Add Sales User"
                                                  << "Stock Location";
    // A head owned by a definite noun drops its own article: "مدير الأعمال", not "المدير الأعمال".
    QTest::newRow("Arabic: the head first, in the construct form")
        << "ar" << QStringLiteral("قسم المبيعات") << QStringLiteral("مدير الأعمال")
        << QStringLiteral("إضافة مستخدم المبيعات") << QStringLiteral("موقع المخزون");
}

// The language is set before the page and the editor are built, and the expected texts are looked
// up in both: tab captions and the add button on the page, a heading in the editor.
void TestProfileTeamPages::captionsFollowTheLanguagesWordOrder()
{
    QFETCH(QString, language);
    QFETCH(QString, salesTab);
    QFETCH(QString, businessTab);
    QFETCH(QString, addSales);
    QFETCH(QString, stockLocation);
    AppLocalizations::setCurrentLanguage(language);
    loadTeam();
    ProfileController::instance().setUsersTabIndex(2);
    ProfileUsersAndPermissionsPage page;
    auto *tabs = page.findChild<AppTabBarWidget *>(QStringLiteral("usersTabs"));
    QVERIFY(tabs);
    // Behind the caption come two spaces and the number of members in brackets. The comparison
    // stops at the bracket, so it does not depend on how many members there are.
    QVERIFY2(tabs->labels().at(2).startsWith(salesTab + QStringLiteral("  (")), qPrintable(tabs->labels().at(2)));
    QVERIFY2(tabs->labels().at(1).startsWith(businessTab + QStringLiteral("  (")), qPrintable(tabs->labels().at(1)));
    QCOMPARE(page.addButtonText(), addSales);
    ProfileUserAccessLevelSettingsRootWidget editor(QStringLiteral("Sam Staff"), QStringLiteral("Logistics"),
                                                    QStringLiteral("1"), QStringLiteral("300"), &m_window);
    QTRY_COMPARE(editor.shows(), ProfileUserAccessLevelSettingsRootWidget::Shows::editor);
    QStringList headings;
    for (QLabel *label : editor.findChildren<QLabel *>())
        headings << label->text();
    QVERIFY2(headings.contains(stockLocation), qPrintable(headings.join(QLatin1Char('|'))));
}

void TestProfileTeamPages::dateFilterKeepsBothEnds()
{
    loadTeam();
    ProfileUsersAndPermissionsPage page;
    ProfileController::instance().setUsersTabIndex(2); // 12 added 2025-03-21, 322 on 2025-04-07
    // The range starts on the day member 12 was added and ends one day before member 322, so 12 is
    // in and 322 is out. The next range, moved by one day at both ends, gives the opposite.
    // Together they show that both the first and the last day count.
    page.setDateRange(std::pair(QDate(2025, 3, 21), QDate(2025, 4, 6)));
    QCOMPARE(teamIds(page.shownUsers()), QStringList{"12"});
    page.setDateRange(std::pair(QDate(2025, 3, 22), QDate(2025, 4, 7)));
    QCOMPARE(teamIds(page.shownUsers()), QStringList{"322"});
    // The picker's "Apply" sets what was picked.
    page.showDateTimePicker();
    auto *picker = page.findChild<QDialog *>(QStringLiteral("usersDatePicker"));
    QVERIFY(picker);
    // The picker opens with the filter that is in force, not with an empty choice. The call above
    // returns while the dialog is open, which is why it can be found and inspected here.
    QCOMPARE(picker->findChild<VDDateRangePickerController *>()->selectedRange()->startDate, QDate(2025, 3, 22));
    picker->reject();
    ProfileController::instance().setUsersTabIndex(7); // 325 has no readable date
    // Member 325 appears although the range lies years before the dates used above: a member whose
    // date cannot be read is let through by the date filter.
    page.setDateRange(std::pair(QDate(2010, 1, 1), QDate(2010, 1, 2)));
    QCOMPARE(teamIds(page.shownUsers()), QStringList{"325"});
    page.setDateRange(std::nullopt);
}

void TestProfileTeamPages::searchByNameOrEmail()
{
    loadTeam();
    ProfileUsersAndPermissionsPage page;
    ProfileController::instance().setUsersTabIndex(2);
    page.searchField()->setText(QStringLiteral("mi"));
    // The signal is emitted by hand after setText(), so the test passes the term to the page
    // itself; the emissions further down do not even change the text of the field.
    Q_EMIT page.searchField()->changed(QStringLiteral("mi"));
    QCOMPARE(teamIds(page.shownUsers()), QStringList{"322"});
    // The spaces around the term do not count. In the next step "aniel" finds nobody: a term has
    // to match from the beginning of a word.
    Q_EMIT page.searchField()->changed(QStringLiteral(" okafor "));
    QCOMPARE(teamIds(page.shownUsers()), QStringList{"12"});
    Q_EMIT page.searchField()->changed(QStringLiteral("aniel")); // inside a word only
    QVERIFY(page.shownUsers().isEmpty());
}

void TestProfileTeamPages::ctrlFOpensThePagesSearch()
{
    loadTeam();
    // No call uses this object later: creating it is what puts the application-wide key handling
    // in place, until the end of the function.
    GlobalKeyHandler handler;
    RootController::instance().setRootView(RootViews::home);
    ProfileUsersAndPermissionsPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.activateWindow();
    // Key events belong to the widget that has the focus, and gaining it can take a moment after
    // activation; hence the wait before the key is sent.
    page.setFocus();
    QTRY_VERIFY(page.hasFocus());
    QVERIFY(!page.isSearchShown());
    QTest::keyClick(&page, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(page.isSearchShown());
    QTRY_VERIFY(page.searchField()->inputHasFocus());
    // One key press must open one search: the page's own, with the application's search staying
    // closed.
    QVERIFY(!AppController::instance().isSearchOpen());
    // Over the search button: their top-right corners meet.
    const QPoint buttonCorner = page.searchButton()->mapTo(&page, QPoint(page.searchButton()->width(), 0));
    // QRect::topRight() gives the last pixel inside the rectangle, left + width - 1. For a left
    // edge of 100 and a width of 50 that is 149, and the added point makes it 150, the edge to
    // which the button's corner is mapped.
    QCOMPARE(page.searchOverlay()->geometry().topRight() + QPoint(1, 0), buttonCorner);
}

void TestProfileTeamPages::searchOverlayClosesOnAPressOutside()
{
    loadTeam();
    ProfileController::instance().setUsersTabIndex(2);
    ProfileUsersAndPermissionsPage page;
    page.resize(1100, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.activateWindow();
    // Without a filter the tooltip begins this way, and with one it lists what is filtered. The
    // tooltip is thus used below to see which filters are in force.
    QVERIFY(page.searchButton()->toolTip().startsWith(QStringLiteral("Search (")));
    page.searchButton()->click();
    QVERIFY(page.isSearchShown());
    QTRY_VERIFY(page.searchField()->inputHasFocus());
    // It stays on the button when the page's width changes.
    page.resize(900, 700);
    QTRY_COMPARE(page.searchOverlay()->geometry().topRight() + QPoint(1, 0),
                 page.searchButton()->mapTo(&page, QPoint(page.searchButton()->width(), 0)));
    page.searchField()->setText(QStringLiteral("okafor"));
    Q_EMIT page.searchField()->changed(QStringLiteral("okafor"));
    QCOMPARE(teamIds(page.shownUsers()), QStringList{"12"});
    QCOMPARE(page.searchButton()->toolTip(), QStringLiteral("Search: \"okafor\""));
    // A press inside the field keeps it open; one elsewhere closes it, and the filter stays.
    QTest::mousePress(page.searchField(), Qt::LeftButton, {}, QPoint(20, page.searchField()->height() / 2));
    QVERIFY(page.isSearchShown());
    QTest::mousePress(&page, Qt::LeftButton, {}, QPoint(page.width() / 2, page.height() - 20));
    QVERIFY(!page.isSearchShown());
    QTRY_VERIFY(page.hasFocus());
    QCOMPARE(teamIds(page.shownUsers()), QStringList{"12"});
    page.setDateRange(std::pair(QDate(2025, 3, 1), QDate(2025, 3, 31)));
    QCOMPARE(page.searchButton()->toolTip(),
             QStringLiteral("Search: \"okafor\"\nDate Range: 01 Mar, 2025 - 31 Mar, 2025"));
    // Reload drops both filters, but the field keeps its text.
    page.showSearch();
    await(page.reload());
    QVERIFY(!page.isSearchShown());
    QCOMPARE(page.searchField()->text(), QStringLiteral("okafor"));
    QCOMPARE(teamIds(page.shownUsers()), (QStringList{"12", "322"}));
    QVERIFY(page.searchButton()->toolTip().startsWith(QStringLiteral("Search (")));
}

// Switches member 323 on twice, first with a refusal and then without. After the refusal the list
// must show the old state again.
void TestProfileTeamPages::statusSwitchUndoneOnRefusal()
{
    loadTeam();
    ProfileUsersAndPermissionsPage page;
    QVERIFY(!teamMember(QStringLiteral("323"))->isActive());
    sampleControl(QStringLiteral("fail"), QStringLiteral("UPDATE_USER_STATUS_API_URL"));
    await(page.setStatus(QStringLiteral("323"), true));
    sampleControl(QStringLiteral("heal"));
    QVERIFY(!teamMember(QStringLiteral("323"))->isActive());
    QTRY_COMPARE(m_notes.lastBody(NotificationType::error), QStringLiteral("The sample back-end was told to fail"));
    await(page.setStatus(QStringLiteral("323"), true));
    QVERIFY(teamMember(QStringLiteral("323"))->isActive());
    // Loading again replaces the local list, so the last check reads what the back-end has stored
    // and not what the page had set.
    loadTeam();
    QVERIFY(teamMember(QStringLiteral("323"))->isActive());
}

// Goes through three outcomes: a member without an id, a refused request and an accepted one. In
// the last case the member is gone first from the local list and then from a newly loaded one.
void TestProfileTeamPages::deleteRemovesOrKeeps()
{
    loadTeam();
    ProfileUsersAndPermissionsPage page;
    ProfilePartnerUserRemoteModel noId;
    await(page.deleteUser(noId, true));
    QTRY_COMPARE(m_notes.lastBody(NotificationType::error), QStringLiteral("Failed to delete the user"));

    // A copy, not the pointer: the calls of teamMember() below refill the list it points into.
    const ProfilePartnerUserRemoteModel member = *teamMember(QStringLiteral("326"));
    sampleControl(QStringLiteral("fail"), QStringLiteral("PROFILE_USER_DELETE_API_URL"));
    await(page.deleteUser(member, true));
    sampleControl(QStringLiteral("heal"));
    QVERIFY(teamMember(QStringLiteral("326")));
    QVERIFY(!AppController::instance().appBusy());

    await(page.deleteUser(member, true));
    QTRY_COMPARE(m_notes.lastBody(NotificationType::success), QStringLiteral("User Deleted Successfully"));
    QVERIFY(!teamMember(QStringLiteral("326")));
    loadTeam();
    QVERIFY(!teamMember(QStringLiteral("326")));
}

// The rows stand in the order in which the form tests its fields: name, e-mail, secondary e-mail,
// password, repetition. In each row the fields before the broken one are acceptable, so the
// message comes from the check the row is named after; fields after it may be wrong as well.
void TestProfileTeamPages::formChecksInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("secondary");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << "  "
                             << ""
                             << ""
                             << ""
                             << ""
                             << "Kindly Provide the \u2731 Required Information";
    QTest::newRow("two letters") << "Bo"
                                 << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "Please provide the valid name";
    QTest::newRow("no e-mail") << "Bo Ng"
                               << " "
                               << ""
                               << ""
                               << ""
                               << "Kindly Provide the \u2731 Required Information";
    QTest::newRow("bad e-mail") << "Bo Ng"
                                << "bo@"
                                << ""
                                << ""
                                << ""
                                << "Please provide the valid Email Address";
    // The field may hold several addresses separated by spaces. One good address does not save the
    // entry: "word" is no address, so the whole field is refused.
    QTest::newRow("bad secondary e-mail") << "Bo Ng"
                                          << "bo@x.test"
                                          << "a@x.test word"
                                          << ""
                                          << ""
                                          << "Please provide the valid Email Address";
    QTest::newRow("no special character") << "Bo Ng"
                                          << "bo@x.test"
                                          << ""
                                          << "abc123"
                                          << "abc123"
                                          << "Please provide a valid password";
    // Seven characters as typed, but "abc12" without the outer spaces has five and no special
    // character, so it breaks two rules.
    QTest::newRow("spaces around do not count") << "Bo Ng"
                                                << "bo@x.test"
                                                << ""
                                                << " abc12 "
                                                << " abc12 "
                                                << "Please provide a valid password";
    // A space inside the password counts as the special character, which makes "abc 12" valid with
    // exactly six characters. The row therefore gets as far as the comparison.
    QTest::newRow("mismatch") << "Bo Ng"
                              << "bo@x.test"
                              << ""
                              << "abc 12"
                              << "abc 13"
                              << "Passwords Mismatch";
    // Here the outer space does count: the repetition is compared as typed, although the password
    // rules ignore such spaces.
    QTest::newRow("repetition with a trailing space") << "Bo Ng"
                                                      << "bo@x.test"
                                                      << ""
                                                      << "abc 12"
                                                      << "abc 12 "
                                                      << "Passwords Mismatch";
}

// request() answers at once with either the finished parameters or the text of the first
// complaint, so no reply from the back-end is awaited. The empty first argument makes it the form
// for a new member, which has the two password fields filled here.
void TestProfileTeamPages::formChecksInOrder()
{
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QString, secondary);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    ProfileUsersAndPermissionsAddEditUsersPage form(std::nullopt, &m_window);
    form.field(QStringLiteral("name"))->setText(name);
    form.field(QStringLiteral("email"))->setText(email);
    form.field(QStringLiteral("secondaryEmail"))->setText(secondary);
    form.passwordField()->setText(password);
    form.confirmField()->setText(confirm);
    const auto checked = form.request();
    QVERIFY(std::holds_alternative<QString>(checked));
    QCOMPARE(std::get<QString>(checked), message);
}

void TestProfileTeamPages::formAddsAndEdits()
{
    loadTeam();
    // Tab 2 is Sales; the form takes its title and the department of the new member from the
    // chosen tab.
    ProfileController::instance().setUsersTabIndex(2);
    {
        ProfileUsersAndPermissionsAddEditUsersPage form(std::nullopt, &m_window);
        QCOMPARE(form.titleText(), QStringLiteral("Add Sales User"));
        // The last word is the family name and the rest the first name, with repeated spaces
        // removed: "Mary Ann" and "Smith".
        form.field(QStringLiteral("name"))->setText(QStringLiteral("Mary Ann   Smith"));
        form.field(QStringLiteral("email"))->setText(QStringLiteral("mary@demo.vantorix.test"));
        form.field(QStringLiteral("secondaryEmail"))->setText(QStringLiteral("m1@x.test  m2@x.test"));
        // The repetition goes in before the password, so the match found below cannot come from a
        // change of the repetition field.
        form.confirmField()->setText(QStringLiteral("abc 12"));
        form.passwordField()->setText(QStringLiteral("abc 12"));
        // The confirmation is checked again when the password changes.
        QVERIFY(form.isPasswordValid() && form.isPasswordMatched());
        form.passwordField()->setText(QStringLiteral("abc 13"));
        QVERIFY(!form.isPasswordMatched());
        form.passwordField()->setText(QStringLiteral("abc 12"));
        form.branchBoxes().at(2)->setChecked(true); // India first
        // The branches are sent in the order of ticking, not in that of the boxes: box 2 was
        // ticked first, so "india" stands before "uae".
        form.branchBoxes().at(0)->setChecked(true);
        const auto request = std::get<UpdateUserProfileParamsModel>(form.request());
        QCOMPARE(request.userFname, QStringLiteral("Mary Ann"));
        QCOMPARE(request.userLname, QStringLiteral("Smith"));
        QCOMPARE(request.secondaryEmail, QStringLiteral("m1@x.test;m2@x.test"));
        QCOMPARE(request.dept, QStringLiteral("Sales"));
        QCOMPARE(request.branchLocation, (QStringList{"india", "uae"}));
        QSignalSpy finished(&form, &ProfileUsersAndPermissionsAddEditUsersPage::saveFinished);
        await(form.save());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QTRY_COMPARE(m_notes.lastBody(NotificationType::success), QStringLiteral("User Added Successfully"));
        for (const NotificationModel &note : m_notes.seen())
            QVERIFY(!note.body().value_or(QString()).contains(QStringLiteral("abc 12")));
    }
    // This test has not loaded the team again: saving the form has itself brought the new member
    // into the controller's list, at its end.
    const auto users = ProfileController::instance().users();
    QCOMPARE(users.last().email, QStringLiteral("mary@demo.vantorix.test"));
    QCOMPARE(users.last().branchLocation, (QStringList{"india", "uae"}));

    // Edit: a stored department that is none of the eight shows empty and sends "".
    const ProfilePartnerUserRemoteModel ivy = *teamMember(QStringLiteral("324"));
    // The title follows the chosen tab, which is still Sales, and not the department of the
    // member. The request keeps the member's own department, Accounts.
    ProfileUsersAndPermissionsAddEditUsersPage edit(ivy, &m_window);
    QCOMPARE(edit.titleText(), QStringLiteral("Update Sales User"));
    QVERIFY(!edit.passwordField());
    edit.field(QStringLiteral("designation"))->setText(QStringLiteral("Head of Accounts"));
    const auto request = std::get<UpdateUserProfileParamsModel>(edit.request());
    QCOMPARE(request.userId, QStringLiteral("324"));
    QCOMPARE(request.dept, QStringLiteral("Accounts"));
    await(edit.save());
    QTRY_COMPARE(m_notes.lastBody(NotificationType::success), QStringLiteral("User Updated Successfully"));
    QCOMPARE(teamMember(QStringLiteral("324"))->degnitation, QStringLiteral("Head of Accounts"));
}

// The panel exists just as long as the field has the focus: no panel before, one created on focus,
// none after. The window is shown first because a hidden one cannot take the focus.
void TestProfileTeamPages::passwordRulesPanelWhileFocused()
{
    m_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    ProfileUsersAndPermissionsAddEditUsersPage form(std::nullopt, &m_window);
    form.resize(1000, 800);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *password = form.findChild<ProfileUpdateUserPasswordTextField *>();
    QVERIFY(password);
    QVERIFY(!password->rulesPanel());
    form.passwordField()->focusInput();
    QTRY_VERIFY(password->rulesPanel() && password->rulesPanel()->isVisible());
    QFrame *panel = password->rulesPanel();
    QCOMPARE(panel->width(), ProfileStyle::defaults().passwordPanelWidth);
    // The offset is given in the field's own coordinates and mapped into those of the panel's
    // parent, so the check holds wherever the field lies in the scrolled form.
    QCOMPARE(panel->pos(),
             form.passwordField()->mapTo(panel->parentWidget(), ProfileStyle::defaults().passwordPanelOffset));
    // It follows the field when the form scrolls.
    QScrollBar *bar = form.findChild<QScrollArea *>()->verticalScrollBar();
    const QPoint before = panel->pos();
    // Moves the bar in whichever direction there is room: back to the top when it is scrolled
    // down, otherwise to the middle of its range. Comparing with the earlier position first makes
    // sure that a panel that stayed behind is noticed.
    bar->setValue(bar->value() > 0 ? 0 : bar->maximum() / 2);
    QVERIFY(panel->pos() != before);
    QCOMPARE(panel->pos(),
             form.passwordField()->mapTo(panel->parentWidget(), ProfileStyle::defaults().passwordPanelOffset));
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("passwordRule3"))->text(),
             QStringLiteral("Password must be atleast 6 characters long"));
    using Met = std::array<bool, 4>;
    // The four values stand for the rules in the order of their labels, numbered from 0. "abc1"
    // meets the first two; it has no special character and four characters instead of six. "abc
    // 12" meets all four, its space being the special character.
    QCOMPARE(password->rulesMet(), (Met{false, false, false, false}));
    form.passwordField()->setText(QStringLiteral("abc1"));
    QCOMPARE(password->rulesMet(), (Met{true, true, false, false}));
    QVERIFY(panel->findChild<QLabel *>(QStringLiteral("passwordRuleMark1"))->property("met").toBool());
    QVERIFY(!panel->findChild<QLabel *>(QStringLiteral("passwordRuleMark2"))->property("met").toBool());
    form.passwordField()->setText(QStringLiteral("abc 12"));
    QCOMPARE(password->rulesMet(), (Met{true, true, true, true}));
    QVERIFY(form.isPasswordValid());
    // Leaving the field closes the panel; the verdict stays.
    form.field(QStringLiteral("name"))->focusInput();
    // The panel is asked for again and not read through the earlier pointer, as the frame may be
    // deleted by then.
    QTRY_VERIFY(!password->rulesPanel());
    QVERIFY(form.isPasswordValid());
    m_window.hide();
}

// The form of a 1600 x 1000 window scrolled down to its password field, the field at the bottom
// of the visible part: the field moves to the middle and the whole rules panel lies inside the form.
void TestProfileTeamPages::passwordRulesPanelInsideATallForm()
{
    // A window of its own instead of m_window, because the form takes its size from its parent:
    // 1600 x 1000 gives a form of 1200 x 850.
    QWidget host;
    host.resize(1600, 1000);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    ProfileUsersAndPermissionsAddEditUsersPage form(std::nullopt, &host);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.size(), QSize(1200, 850));
    auto *password = form.findChild<ProfileUpdateUserPasswordTextField *>();
    auto *scroll = form.findChild<QScrollArea *>();
    // With the bar at the top and no margin, ensureWidgetVisible() scrolls just far enough to show
    // the field at the lower edge. From there the form itself has to scroll further to make room
    // for the panel.
    scroll->verticalScrollBar()->setValue(0);
    scroll->ensureWidgetVisible(password, 0, 0);
    form.passwordField()->focusInput();
    QTRY_VERIFY(password->rulesPanel() && password->rulesPanel()->isVisible());
    QFrame *panel = password->rulesPanel();
    // The panel's geometry is given in its parent's coordinates, so it can be held directly
    // against the parent's own rectangle. The message carries the numbers, since a plain failure
    // would say nothing about the side that sticks out.
    QVERIFY2(panel->parentWidget()->rect().contains(panel->geometry()),
             qPrintable(QStringLiteral("panel %1,%2 %3x%4 in %5x%6")
                            .arg(panel->x())
                            .arg(panel->y())
                            .arg(panel->width())
                            .arg(panel->height())
                            .arg(panel->parentWidget()->width())
                            .arg(panel->parentWidget()->height())));
    QCOMPARE(panel->pos(),
             form.passwordField()->mapTo(panel->parentWidget(), ProfileStyle::defaults().passwordPanelOffset));
}

void TestProfileTeamPages::passwordFieldsHaveTheFormsFieldSize_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")})
        for (const QSize size : {QSize(1280, 720), QSize(1280, 1000), QSize(1920, 1080)})
            QTest::addRow("%s %dx%d", qPrintable(language), size.width(), size.height()) << language << size;
}

// The add form at each window size: the two password fields are the kit's field, as tall
// as it is with their label and as wide as the fields above them, their tick or cross inside.
void TestProfileTeamPages::passwordFieldsHaveTheFormsFieldSize()
{
    QFETCH(QString, language);
    QFETCH(QSize, size);
    AppLocalizations::setCurrentLanguage(language);
    QWidget host;
    // Qt hands the layout direction down to child widgets but not to children that are windows, so
    // the form gets it once more below.
    host.setLayoutDirection(AppLocalizations::textDirectionFor(language));
    host.resize(size);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    ProfileUsersAndPermissionsAddEditUsersPage form(std::nullopt, &host);
    form.setLayoutDirection(host.layoutDirection());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(TestSupport::waitUntilStill());
    // Gives a rectangle in the coordinates of the form, so fields that sit in different containers
    // can be compared.
    const auto box = [&form](QWidget *w) { return QRect(w->mapTo(&form, QPoint()), w->size()); };
    // Serves as a yardstick and is not shown: its size hint, taken with a label set, gives the
    // height expected of both password fields.
    textfields::VDTextField kitField(1);
    kitField.setLabelText(QStringLiteral("Password*"));
    const QList<std::pair<QWidget *, QWidget *>> pairs{{form.passwordField(), form.field(QStringLiteral("facebook"))},
                                                       {form.confirmField(), form.field(QStringLiteral("twitter"))}};
    for (const auto &[password, above] : pairs) {
        QVERIFY(password && above);
        const QString seen = QStringLiteral("%1: %2x%3 at %4, the field above it %5x%6 at %7")
                                 .arg(password->objectName())
                                 .arg(box(password).width())
                                 .arg(box(password).height())
                                 .arg(box(password).left())
                                 .arg(box(above).width())
                                 .arg(box(above).height())
                                 .arg(box(above).left());
        // Left edge and width have to agree exactly, while the height checked next may differ by
        // one pixel.
        QVERIFY2(box(password).left() == box(above).left() && box(password).width() == box(above).width(),
                 qPrintable(seen));
        QVERIFY2(
            qAbs(password->height() - kitField.sizeHint().height()) <= 1,
            qPrintable(seen + QStringLiteral(", the kit's labelled field %1 high").arg(kitField.sizeHint().height())));
    }
    // The first text is valid and the second does not repeat it, which brings up both marks: one
    // for a good password, one for a mismatch.
    form.passwordField()->setText(QStringLiteral("abc 12"));
    form.confirmField()->setText(QStringLiteral("abc 1"));
    for (const char *name : {"passwordMark", "confirmMark"}) {
        auto *mark = form.findChild<QLabel *>(QString::fromLatin1(name));
        QVERIFY2(mark, name);
        QWidget *field = QByteArray(name) == "passwordMark" ? static_cast<QWidget *>(form.passwordField())
                                                            : static_cast<QWidget *>(form.confirmField());
        QVERIFY2(box(field).contains(box(mark)), name);
    }
    form.findChild<QScrollArea *>()->ensureWidgetVisible(form.confirmField(), 0, 250);
    QVERIFY(form.grab().save(
        QDir::tempPath()
        + QStringLiteral("/profile_team_add_%1_%2x%3.png").arg(language).arg(size.width()).arg(size.height())));
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
}

// Follows the rights of one member from loading over editing and sending to a second editor that
// loads them again. That second editor shows that the values reached the back-end and were not
// just kept in the first one.
void TestProfileTeamPages::editorFillsAndSends()
{
    // The price grid follows the settings' price columns.
    const QList<ProductPriceV2ColumnFilterDataEntity> columns{
        {QStringLiteral("UAE"),
         QStringLiteral("AE"),
         {{QStringLiteral("USD"), QStringLiteral("$")}, {QStringLiteral("AED"), QString()}}},
        {QStringLiteral("China"),
         QStringLiteral("CN"),
         {{QStringLiteral("USD"), QStringLiteral("$")}, {QStringLiteral("RMB"), QString()}}}};
    // The columns go in before the editor is created, as its price boxes are made from them.
    // Region and currency form the key, such as uae_aed_price; the label uses the symbol where
    // there is one and the currency code where it is empty: "China ($)" but "UAE (AED)".
    AuthController::instance().bindablePriceColumns().setValue(columns);
    ProfileUserAccessLevelSettingsRootWidget editor(QStringLiteral("Sam Staff"), QStringLiteral("Logistics"),
                                                    QStringLiteral("1"), QStringLiteral("300"), &m_window);
    QTRY_COMPARE(editor.shows(), ProfileUserAccessLevelSettingsRootWidget::Shows::editor);
    // The title names the member and the department; the labels read as written.
    QCOMPARE(editor.findChild<QLabel *>(QStringLiteral("accessTitle"))->text(),
             QStringLiteral("Sam Staff Access Settings - Logistics"));
    QCOMPARE(editor.box(QStringLiteral("price"))->text(), QStringLiteral("Price View"));
    QCOMPARE(editor.box(QStringLiteral("carton_view"))->text(), QStringLiteral("Carton View"));
    QCOMPARE(editor.box(QStringLiteral("cost_list"), QStringLiteral("view"))->text(), QStringLiteral("View"));
    QCOMPARE(editor.box(QStringLiteral("cost_list"), QStringLiteral("edit"))->text(), QStringLiteral("Edit"));
    QCOMPARE(editor.priceBox(QStringLiteral("uae_aed_price"))->text(), QStringLiteral("UAE (AED)"));
    QCOMPARE(editor.priceBox(QStringLiteral("china_usd_price"))->text(), QStringLiteral("China ($)"));
    // The rights are granted by the signed-in company, not by the member.
    QCOMPARE(editor.request().partnerName, QStringLiteral("Demo Trading LLC"));
    QVERIFY(editor.box(QStringLiteral("cost_list"), QStringLiteral("view"))->isChecked());
    QVERIFY(editor.box(QStringLiteral("cost_list"), QStringLiteral("edit"))->isChecked());
    QVERIFY(editor.box(QStringLiteral("china_stock"))->isChecked());
    QVERIFY(!editor.box(QStringLiteral("uae_stock"))->isChecked());
    // Stock editing only for the maker's own staff; the partner's own matrix only for a partner.
    QVERIFY(!editor.box(QStringLiteral("edit_stock_china_profile")));
    QVERIFY(!editor.box(QStringLiteral("my_product"), QStringLiteral("view")));
    // A hidden box sends what was loaded.
    QCOMPARE(editor.request().accessLevelList.editStockChinaProfile, 1);
    editor.box(QStringLiteral("crm_matrix"), QStringLiteral("view"))->setChecked(true);
    editor.box(QStringLiteral("customer_matrix"), QStringLiteral("view"))->setChecked(true);
    editor.box(QStringLiteral("china_stock"))->setChecked(false);
    QVERIFY(editor.priceBox(QStringLiteral("china_usd_price"))->isChecked());
    QVERIFY(!editor.priceBox(QStringLiteral("uae_aed_price"))->isChecked());
    editor.priceBox(QStringLiteral("uae_aed_price"))->setChecked(true);
    // The text is compared as one piece, which fixes the place and order of the price columns:
    // after l3_price, in the order of the settings, before uae_stock. The two values of 1 are
    // uae_aed_price, ticked above, and china_usd_price, which was loaded that way.
    const QString json = editor.request().accessLevelList.toJson();
    QVERIFY(json.contains(QStringLiteral(
        R"("l3_price":0,"uae_usd_price":0,"uae_aed_price":1,"china_usd_price":1,"china_rmb_price":0,"uae_stock")")));
    QVERIFY(json.contains(QStringLiteral(R"("customer_matrix":{"view":1,"edit":0})")));
    QSignalSpy finished(&editor, &ProfileUserAccessLevelSettingsRootWidget::updateFinished);
    await(editor.update());
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QTRY_COMPARE(m_notes.lastBody(NotificationType::success),
                 QStringLiteral("Sam Staff Access Level Updated Successfully"));

    ProfileUserAccessLevelSettingsRootWidget again(QStringLiteral("Sam Staff"), {}, QStringLiteral("1"),
                                                   QStringLiteral("300"), &m_window);
    QTRY_COMPARE(again.shows(), ProfileUserAccessLevelSettingsRootWidget::Shows::editor);
    QVERIFY(again.box(QStringLiteral("crm_matrix"), QStringLiteral("view"))->isChecked());
    QVERIFY(again.box(QStringLiteral("customer_matrix"), QStringLiteral("view"))->isChecked());
    QVERIFY(!again.box(QStringLiteral("china_stock"))->isChecked());
    QVERIFY(again.priceBox(QStringLiteral("uae_aed_price"))->isChecked());
    // Editors in later tests read the same shared columns, so they are emptied again.
    AuthController::instance().bindablePriceColumns().setValue({});
}

// Takes the editor through loading, failure, loading again and success; the outline must be
// visible in the loading states and hidden in the others. It consists of 39 boxes, 2 + 3 + 20 + 1
// + 10 + 3, counted in the order of the parts named below.
void TestProfileTeamPages::editorFailureAndRetry()
{
    // The refusal has to be set before the editor exists, as building it already starts the
    // request.
    sampleControl(QStringLiteral("fail"), QStringLiteral("GET_USER_ACCESS_LEVEL_API_URL"));
    ProfileUserAccessLevelSettingsRootWidget editor(QStringLiteral("Lee Logistics"), {}, QStringLiteral("1"),
                                                    QStringLiteral("310"), &m_window);
    editor.resize(1000, 800);
    editor.show();
    // The editor's outline while the request runs.
    const auto loaderShown = [&editor] {
        // Looked up on each call and not kept, since the loader may be replaced between two loads.
        auto *loader = editor.findChild<ProfileUserAccessLevelLoader *>();
        return loader && loader->isVisible();
    };
    // Read without waiting: the answer cannot be handled before the event loop runs, so the state
    // is still loading.
    QCOMPARE(editor.shows(), ProfileUserAccessLevelSettingsRootWidget::Shows::loading);
    QVERIFY(loaderShown());
    // Header and its circle, three titled blocks of 3, 2 and 5 boxes (circle and pill each), the
    // price title with two rows of a bar and two boxes, three buttons.
    QCOMPARE(editor.findChild<ProfileUserAccessLevelLoader *>()->findChildren<VDShimmerBox *>().size(),
             2 + 3 + 2 * (3 + 2 + 5) + 1 + 2 * (1 + 2 * 2) + 3);
    QTRY_COMPARE(editor.shows(), ProfileUserAccessLevelSettingsRootWidget::Shows::failed);
    QVERIFY(!loaderShown());
    // The connection sentence, for a lost connection.
    QCOMPARE(ProfileUserAccessLevelSettingsRootWidget::failureText(
                 std::make_exception_ptr(AppHttpException(QStringLiteral("Connection refused"), 404, QString()))),
             QStringLiteral("Failed to load the user data. please check your internet connection and try again"));
    auto *failure = editor.findChild<NoResultFoundWidget *>(QStringLiteral("accessFailure"));
    QVERIFY(failure && failure->isVisible());
    auto *retry = editor.findChild<QAbstractButton *>(QStringLiteral("accessRetry"));
    QVERIFY(retry && retry->isVisible());
    // Retry asks again, with the outline shown meanwhile.
    sampleControl(QStringLiteral("heal"));
    retry->click();
    QCOMPARE(editor.shows(), ProfileUserAccessLevelSettingsRootWidget::Shows::loading);
    QVERIFY(loaderShown());
    QTRY_COMPARE(editor.shows(), ProfileUserAccessLevelSettingsRootWidget::Shows::editor);
    QVERIFY(!loaderShown());
}

// The same editor for a partner, who may pass on fewer rights. A right that may not be granted has
// no box at all, so box() and priceBox() give null for it and not a disabled box.
void TestProfileTeamPages::editorAsPartner()
{
    signIn(QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025"));
    // Set after the sign-in, and with two currencies of which the partner may grant one: the check
    // for uae_aed_price shows that a column in the settings is not enough for a box.
    AuthController::instance().bindablePriceColumns().setValue(
        {{QStringLiteral("UAE"),
          QStringLiteral("AE"),
          {{QStringLiteral("USD"), QStringLiteral("$")}, {QStringLiteral("AED"), QString()}}}});
    // Inside the smallest window the app supports, the whole dialog fits.
    QWidget small;
    small.resize(1280, 720);
    ProfileUserAccessLevelSettingsRootWidget editor(QStringLiteral("Toni Team"), QStringLiteral("Sales"),
                                                    QStringLiteral("2001"), QStringLiteral("201"), &small);
    QTRY_COMPARE(editor.shows(), ProfileUserAccessLevelSettingsRootWidget::Shows::editor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QVERIFY(editor.width() <= small.width() && editor.height() <= small.height());
    // If the content needed more than the dialog offers, it would be squeezed, and the size alone
    // would not show this. The smallest size the layout asks for is therefore compared too.
    const QSize least = editor.minimumSizeHint();
    QVERIFY2(least.width() <= editor.width() && least.height() <= editor.height(),
             qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
    // The one price column the partner may grant shows under Price Access without L1 to L3.
    QCheckBox *price = editor.priceBox(QStringLiteral("uae_usd_price"));
    QVERIFY(price && price->isVisibleTo(&editor));
    QCOMPARE(price->text(), QStringLiteral("UAE ($)"));
    QVERIFY(!editor.priceBox(QStringLiteral("uae_aed_price")));
    QVERIFY(!editor.box(QStringLiteral("l1_price")));
    QCOMPARE(editor.request().partnerName, QStringLiteral("Demo Trading LLC"));
    if (const QString folder = qEnvironmentVariable("VTX_SCREENSHOT_DIR"); !folder.isEmpty())
        editor.grab().save(folder + QStringLiteral("/access_editor_partner.png"));
    AuthController::instance().bindablePriceColumns().setValue({});
    QVERIFY(editor.box(QStringLiteral("my_product"), QStringLiteral("view"))->isChecked());
    QVERIFY(editor.box(QStringLiteral("my_product_price"))->isChecked());
    // What the partner may not grant is not shown.
    QVERIFY(!editor.box(QStringLiteral("cost_list"), QStringLiteral("view")));
    QVERIFY(!editor.box(QStringLiteral("china_stock")));
    // The tests after this one load the team as the administrator, so the login is changed back.
    signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025"));
}

void TestProfileTeamPages::closedWhileSaving_data()
{
    QTest::addColumn<bool>("accessEditor");
    QTest::addColumn<QString>("told");
    QTest::newRow("team member form") << false << "User Updated Successfully";
    QTest::newRow("access editor") << true << "Sam Staff Access Level Updated Successfully";
}

// A form closed while its save is on its way: the outcome is still told, and nothing of the
// closed form is touched.
void TestProfileTeamPages::closedWhileSaving()
{
    QFETCH(bool, accessEditor);
    QFETCH(QString, told);
    loadTeam();
    // The task lives outside the branches because it must outlast the deleted widget. A QCoro task
    // starts running when it is created and goes on to its first suspension, so the save is under
    // way before the widget is deleted.
    std::optional<QCoro::Task<void>> saving;
    if (accessEditor) {
        auto *editor =
            new ProfileUserAccessLevelSettingsRootWidget(QStringLiteral("Sam Staff"), QStringLiteral("Logistics"),
                                                         QStringLiteral("1"), QStringLiteral("300"), &m_window);
        QTRY_COMPARE(editor->shows(), ProfileUserAccessLevelSettingsRootWidget::Shows::editor);
        saving.emplace(editor->update());
        // Deleted by hand while its own coroutine is suspended: code that touched the widget after
        // resuming would read freed memory. The parent window forgets a deleted child by itself.
        delete editor;
    } else {
        auto *form = new ProfileUsersAndPermissionsAddEditUsersPage(*teamMember(QStringLiteral("324")), &m_window);
        saving.emplace(form->save());
        delete form;
    }
    // If the save were already done here, the widget would have been deleted too late to test
    // anything.
    QVERIFY(!saving->isReady());
    await(std::move(*saving));
    QTRY_COMPARE(m_notes.lastBody(NotificationType::success), told);
}

void TestProfileTeamPages::tabRowShowsWholeLabels_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("window");
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")})
        for (const QSize size : {QSize(1280, 720), QSize(1280, 1000), QSize(1600, 1000), QSize(1920, 1080)})
            QTest::addRow("%s %dx%d", qPrintable(language), size.width(), size.height()) << language << size;
    // Narrower than the tabs can fit: the strip scrolls.
    QTest::newRow("en narrow") << QStringLiteral("en") << QSize(900, 720);
    QTest::newRow("ar narrow") << QStringLiteral("ar") << QSize(900, 720);
}

// Every tab label is painted whole inside the bar, or, where the strip must scroll, cut at the
// bar's edge with an ellipsis; the chosen tab is always whole, in both text directions.
void TestProfileTeamPages::tabRowShowsWholeLabels()
{
    QFETCH(QString, language);
    QFETCH(QSize, window);
    AppLocalizations::setCurrentLanguage(language);
    loadTeam();
    // Index of the last of the eight tabs. It is chosen before the page is built, so a strip that
    // is too narrow has to bring its far end into view from the start.
    const int last = 7;
    ProfileController::instance().setUsersTabIndex(last);
    ProfileUsersAndPermissionsPage page;
    page.setLayoutDirection(AppLocalizations::textDirectionFor(language));
    // The page beside the app's sidebar and the profile menu.
    page.resize(window.width() - 2 * ProfileStyle::defaults().sidebarWidth, window.height());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *tabs = page.findChild<AppTabBarWidget *>(QStringLiteral("usersTabs"));
    QVERIFY(tabs);
    QCoreApplication::processEvents();
    const QRectF bar = QRectF(tabs->rect());
    const QChar ellipsis(0x2026);
    for (int i = 0; i < tabs->tabCount(); ++i) {
        // Tells what is drawn for a tab and where. An empty text is taken as a tab with nothing
        // drawn, so there is no rectangle to measure and the loop goes on.
        const VDTabBarBase::PaintedLabel label = tabs->paintedLabel(i);
        if (label.text.isEmpty())
            continue;
        const QString where = QStringLiteral("tab %1 %2 in %3 wide").arg(i).arg(label.text).arg(bar.width());
        QVERIFY2(label.rect.left() >= bar.left() && label.rect.right() <= bar.right(), qPrintable(where));
        QVERIFY2(label.text == tabs->labels().at(i) || label.text.contains(ellipsis), qPrintable(where));
    }
    QCOMPARE(tabs->paintedLabel(last).text, tabs->labels().at(last));
    // Where the strip has room for them all, every label is whole.
    if (tabs->sizeHint().width() <= tabs->width())
        for (int i = 0; i < tabs->tabCount(); ++i)
            QCOMPARE(tabs->paintedLabel(i).text, tabs->labels().at(i));
    tabs->grab().save(
        QDir::tempPath()
        + QStringLiteral("/users_tabs_last_%1_%2x%3.png").arg(language).arg(window.width()).arg(window.height()));
    // Back to the first tab: it comes into view whole.
    auto *controller = page.findChild<VDTabController *>();
    QVERIFY(controller);
    // The index is set on the tab controller this time, not on ProfileController, and the strip
    // has to scroll back.
    controller->setIndex(0);
    QCoreApplication::processEvents();
    QCOMPARE(tabs->paintedLabel(0).text, tabs->labels().at(0));
    QVERIFY(tabs->paintedLabel(0).rect.left() >= 0 && tabs->paintedLabel(0).rect.right() <= bar.right());
    tabs->grab().save(
        QDir::tempPath()
        + QStringLiteral("/users_tabs_%1_%2x%3.png").arg(language).arg(window.width()).arg(window.height()));
}

// Saves pictures in both languages and compares none; it fails when an awaited state is not
// reached or a file cannot be written. As the last test it can leave the partner signed in.
void TestProfileTeamPages::screenshots()
{
    const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    loadTeam();
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        AppLocalizations::setCurrentLanguage(language);
        const Qt::LayoutDirection direction = language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight;
        ProfileController::instance().setUsersTabIndex(2);
        ProfileUsersAndPermissionsPage page;
        page.setLayoutDirection(direction);
        page.resize(1100, 700);
        page.show();
        QVERIFY(page.grab().save(dir + QStringLiteral("/profile_users_%1.png").arg(language)));
        page.showSearch();
        page.setDateRange(std::pair(QDate(2025, 3, 1), QDate(2025, 3, 31)));
        QVERIFY(page.grab().save(dir + QStringLiteral("/profile_users_search_%1.png").arg(language)));
        page.setDateRange(std::nullopt);
        ProfileUsersAndPermissionsAddEditUsersPage add(std::nullopt, &m_window);
        add.setLayoutDirection(direction);
        add.resize(1000, 800);
        // grab() also draws a widget that has not been shown, so this picture needs no visible
        // form. The form is shown afterwards because the rules panel depends on the focus.
        QVERIFY(add.grab().save(dir + QStringLiteral("/profile_team_add_%1.png").arg(language)));
        add.show();
        QVERIFY(QTest::qWaitForWindowExposed(&add));
        auto *password = add.findChild<ProfileUpdateUserPasswordTextField *>();
        add.findChild<QScrollArea *>()->ensureWidgetVisible(password, 0, 300);
        add.passwordField()->focusInput();
        QTRY_VERIFY(password->rulesPanel());
        add.passwordField()->setText(QStringLiteral("abc1"));
        QVERIFY(add.grab().save(dir + QStringLiteral("/profile_team_rules_%1.png").arg(language)));
        add.hide();
        ProfileUsersAndPermissionsAddEditUsersPage edit(*teamMember(QStringLiteral("12")), &m_window);
        edit.setLayoutDirection(direction);
        edit.resize(1000, 800);
        QVERIFY(edit.grab().save(dir + QStringLiteral("/profile_team_edit_%1.png").arg(language)));
        ProfileUserAccessLevelSettingsRootWidget editor(QStringLiteral("Sam Staff"), {}, QStringLiteral("1"),
                                                        QStringLiteral("300"), &m_window);
        editor.setLayoutDirection(direction);
        editor.resize(1000, 800);
        // Taken straight after construction, while the request is running, so it shows the loading
        // outline.
        QVERIFY(editor.grab().save(dir + QStringLiteral("/profile_access_loading_%1.png").arg(language)));
        QTRY_COMPARE(editor.shows(), ProfileUserAccessLevelSettingsRootWidget::Shows::editor);
        QVERIFY(editor.grab().save(dir + QStringLiteral("/profile_access_admin_%1.png").arg(language)));
        sampleControl(QStringLiteral("fail"), QStringLiteral("GET_USER_ACCESS_LEVEL_API_URL"));
        await(editor.load());
        sampleControl(QStringLiteral("heal"));
        QVERIFY(editor.grab().save(dir + QStringLiteral("/profile_access_failed_%1.png").arg(language)));
    }
    signIn(QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025"));
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        AppLocalizations::setCurrentLanguage(language);
        ProfileUserAccessLevelSettingsRootWidget editor(QStringLiteral("Toni Team"), {}, QStringLiteral("2001"),
                                                        QStringLiteral("201"), &m_window);
        editor.setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        editor.resize(1000, 800);
        QTRY_COMPARE(editor.shows(), ProfileUserAccessLevelSettingsRootWidget::Shows::editor);
        QVERIFY(editor.grab().save(dir + QStringLiteral("/profile_access_partner_%1.png").arg(language)));
        // The add form in a window of 1600 x 1000, before and while the password field has the focus.
        QWidget host;
        host.setLayoutDirection(editor.layoutDirection());
        host.resize(1600, 1000);
        host.show();
        ProfileController::instance().setUsersTabIndex(2);
        ProfileUsersAndPermissionsAddEditUsersPage add(std::nullopt, &host);
        add.show();
        QVERIFY(QTest::qWaitForWindowExposed(&add));
        auto *password = add.findChild<ProfileUpdateUserPasswordTextField *>();
        add.findChild<QScrollArea *>()->ensureWidgetVisible(password, 0, 300);
        QVERIFY(add.grab().save(dir + QStringLiteral("/profile_team_add_wide_%1.png").arg(language)));
        add.passwordField()->focusInput();
        QTRY_VERIFY(password->rulesPanel());
        QVERIFY(add.grab().save(dir + QStringLiteral("/profile_team_add_wide_focus_%1.png").arg(language)));
        QVERIFY(host.grab().save(dir + QStringLiteral("/profile_team_add_wide_host_%1.png").arg(language)));
    }
}

// Provides main() with a QApplication. The moc output follows because the class with Q_OBJECT is
// defined in a source file and not in a header.
QTEST_MAIN(TestProfileTeamPages)
#include "test_profile_team_pages.moc"
