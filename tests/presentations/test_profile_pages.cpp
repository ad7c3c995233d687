/*
 * Runs the profile section's real widgets against a sample back-end process and compares three
 * places: what a page shows, what the stored login record holds and what comes back after a new
 * sign-in. The back-end, the database and the controllers are shared by the whole run, so tests
 * that depend on a role sign in first, and forced failures, blocked writes and a changed password
 * are taken back. A save follows one path: one press opens editing, fields are filled, a second
 * press sends, saveFinished ends the wait, and then the notification and the record are read.
 */
#include "constants/app_styles.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/profile/profile_controller.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "functions/show_notification.h"
#include "l10n/app_localizations.h"
#include "notification_recorder.h"
#include "presentations/navigation/vd_navigator.h"
#include "widgets/base/form/vd_form_grid.h"
#include "presentations/profile/profile_general_settings_page.h"
#include "presentations/profile/profile_image_viewer_widget.h"
#include "presentations/profile/profile_my_profile_page.h"
#include "presentations/profile/profile_page.h"
#include "presentations/profile/profile_phone_field.h"
#include "presentations/profile/profile_routes.h"
#include "presentations/profile/profile_security_page.h"
#include "presentations/profile/profile_sidebar_widget.h"
#include "sample_backend_accounts.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/tiles/vd_sidebar_tile.h"
#include "widgets/shared/countries_load_source.h"
#include "widgets/base/vd_country_state_city_selector_widget.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QToolButton>
#include <QtTest>

using TestSupport::await;

namespace {

// Reads the login record anew on each call, so a result taken after a save shows what was stored
// and not what the page displays. It is empty without a record, without a profile or without a
// general part; tests that follow it with -> therefore have to be signed in.
std::optional<LoginProfileGeneralLocalModel> pagesGeneral()
{
    const auto record = AuthController::instance().loginModel();
    return record && record->profile ? record->profile->general : std::nullopt;
}

// Gives the user part as a value that a test can keep and compare with a later one. Two empty
// results would compare equal, so such a comparison needs a signed-in user.
std::optional<LoginProfileUserLocalModel> pagesUser()
{
    const auto record = AuthController::instance().loginModel();
    return record && record->profile ? record->profile->user : std::nullopt;
}

} // namespace

// The profile section's pages against the sample back-end: the menu by role, the Security checks
// in order and a real change, My Profile and General Settings saves with their snapshot, restore
// after a failure, and the logo upload written into the stored record.
class TestProfilePages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls these slots in the order of declaration: this one once before the tests,
    // init() before each test and each data row. A slot ending in _data fills the table of the
    // test with the same name.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void menuByRole_data();
    void menuByRole();
    void routesOfTheSection_data();
    void routesOfTheSection();
    void securityChecksInOrder_data();
    void securityChecksInOrder();
    void securityChangesThePassword();
    void myProfileSavesOnlyChanges();
    void myProfileRestoresAfterFailure();
    void acceptedSaveStandsWhenTheStoreFails();
    void storeFailureIsLogged();
    void sectionTabsScrollToTheirSection();
    void generalSettingsSaveAndRights();
    void logoUpload();
    void screenshots();

private:
    void signIn(const QString &email, const QString &password);
    void sampleControl(const QString &action, const QString &key = {});

    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
    NotificationRecorder m_notes;
};

// The configuration folder is redirected before anything else runs, and the back-end has to answer
// before the sign-in at the end can work. A failed check here makes Qt Test skip the tests.
void TestProfilePages::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(m_backend.start());
    m_data.open();
    CountriesLoadSource::install();
    signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025"));
}

void TestProfilePages::cleanupTestCase()
{
    ControllerRegistry::clear();
}

// A message or language left by one test or data row does not reach the next. The signed-in
// account is not reset here; it stays as the last test left it.
void TestProfilePages::init()
{
    m_notes.clear();
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
}

// A failed QVERIFY returns from this helper only: the test counts as failed, but the caller goes
// on with its next line. The same holds for sampleControl().
void TestProfilePages::signIn(const QString &email, const QString &password)
{
    QVERIFY(SampleBackendAccounts::signIn(email, password));
}

// "fail" with the name of a request makes the back-end refuse that request, and "heal" ends it,
// with an empty key. Tests heal soon after the refused request because later tests talk to the
// same process.
void TestProfilePages::sampleControl(const QString &action, const QString &key)
{
    SampleBackendControl::Fields fields{{QStringLiteral("action"), action}, {QStringLiteral("key"), key}};
    QVERIFY(SampleBackendControl::post(QStringLiteral("profile"), fields));
}

void TestProfilePages::menuByRole_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    // One flag for two expectations: four menu tiles instead of three, and the upload button
    // staying visible on the Security page.
    QTest::addColumn<bool>("usersTile");
    QTest::newRow("partner") << "partner@demo.vantorix.test"
                             << "Partner#2025" << true;
    QTest::newRow("team user") << "team@demo.vantorix.test"
                               << "Team#2025" << false;
    QTest::newRow("administrator") << "admin@demo.vantorix.test"
                                   << "Admin#2025" << true;
}

void TestProfilePages::menuByRole()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(bool, usersTile);
    signIn(email, password);
    ProfilePage page;
    page.resize(1280, 800);
    page.show();
    QTRY_COMPARE(page.findChildren<VDSidebarTile *>().size(), usersTile ? 4 : 3);
    QCOMPARE(ProfileController::instance().section(), ProfileSideBarEnum::myProfile);
    auto *viewer = page.findChild<ProfileImageViewerWidget *>();
    QVERIFY(viewer);
    // Team users change their own picture on My Profile only; the others the logo everywhere.
    QVERIFY(viewer->uploadShown());
    // My Profile is the first entry, so opening Security makes a depth of two. Asking for Security
    // again must leave it at two, and going back to My Profile must not add a third: the stack
    // does not grow with the number of clicks.
    ProfileRoutes::goToPage(ProfileSideBarEnum::security);
    QCOMPARE(viewer->uploadShown(), usersTile);
    QCOMPARE(page.navigator()->depth(), 2);
    ProfileRoutes::goToPage(ProfileSideBarEnum::security);
    QCOMPARE(page.navigator()->depth(), 2);
    ProfileRoutes::goToPage(ProfileSideBarEnum::myProfile);
    QCOMPARE(page.navigator()->routeNames().size(), 2);
    // Logout is greyed while the catalog syncs.
    auto *logout = page.findChild<ProfileSidebarWidget *>()->logoutButton();
    AppController::instance().setSyncing(true);
    QTRY_VERIFY(!logout->isEnabled());
    QVERIFY(!logout->tooltipText().isEmpty());
    AppController::instance().setSyncing(false);
    QTRY_VERIFY(logout->isEnabled());
    QVERIFY(logout->tooltipText().isEmpty());
}

// The rows fix the order of the checks: a missing current password, a missing new one, a new one
// equal to the current, then a wrong repetition. An input that breaks several rules is reported by
// the first of them, as in the row where all three fields are empty.
void TestProfilePages::securityChecksInOrder_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("message");
    QTest::newRow("all empty") << ""
                               << ""
                               << ""
                               << "Invalid Old Password";
    QTest::newRow("spaces only") << "   "
                                 << "new1!"
                                 << "new1!"
                                 << "Invalid Old Password";
    QTest::newRow("no new") << "old"
                            << " "
                            << ""
                            << "Invalid New Password";
    // Without its spaces " old " equals "old", and "x" repeats neither. Both rules are broken, so
    // the expected message shows that equality is tested before the repetition.
    QTest::newRow("same apart from spaces, before a mismatch") << "old"
                                                               << " old "
                                                               << "x"
                                                               << "New Password cannot be same as Old Password";
    QTest::newRow("mismatch") << "old"
                              << "new"
                              << "other"
                              << "Password does not match";
}

// Calls the change directly on a page that is not shown. A refusal must end the busy state and
// leave the typed current password in place.
void TestProfilePages::securityChecksInOrder()
{
    QFETCH(QString, current);
    QFETCH(QString, next);
    QFETCH(QString, repeat);
    QFETCH(QString, message);
    ProfileSecurityPage page;
    page.currentField()->setText(current);
    page.newField()->setText(next);
    page.repeatField()->setText(repeat);
    await(page.onChangePass());
    QTRY_COMPARE(m_notes.lastBody(NotificationType::error), message);
    QVERIFY(!AppController::instance().appBusy());
    QCOMPARE(page.currentField()->text(), current);
}

void TestProfilePages::securityChangesThePassword()
{
    signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025"));
    ProfileSecurityPage page;
    // A wrong but non-empty current password with a matching repetition passes the page's own
    // checks, so the error comes from the request itself. The repetition has spaces around it and
    // still counts as equal.
    page.currentField()->setText(QStringLiteral("Wrong#1"));
    page.newField()->setText(QStringLiteral("Admin#2026"));
    page.repeatField()->setText(QStringLiteral(" Admin#2026 "));
    await(page.onChangePass());
    QTRY_COMPARE(m_notes.lastBody(NotificationType::error), QStringLiteral("The current password is wrong"));
    // The new password stays in its field after the refusal; the second attempt below relies on
    // this and corrects the current password alone.
    QCOMPARE(page.newField()->text(), QStringLiteral("Admin#2026"));

    page.currentField()->setText(QStringLiteral("Admin#2025"));
    await(page.onChangePass());
    QTRY_COMPARE(m_notes.lastBody(NotificationType::success), QStringLiteral("Password Updated"));
    QVERIFY(page.currentField()->text().isEmpty() && page.newField()->text().isEmpty()
            && page.repeatField()->text().isEmpty());
    // Both the old and the new password begin with the searched text, so one search shows that
    // neither appears in a notification.
    for (const NotificationModel &note : m_notes.seen())
        QVERIFY(!note.body().value_or(QString()).contains(QStringLiteral("Admin#")));
    // The new password signs in; put the old one back.
    signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2026"));
    // The back-end keeps its accounts for the whole run, and later tests sign in with the first
    // password. Without this second change the later administrator sign-ins would fail.
    ProfileSecurityPage back;
    back.currentField()->setText(QStringLiteral("Admin#2026"));
    back.newField()->setText(QStringLiteral("Admin#2025"));
    back.repeatField()->setText(QStringLiteral("Admin#2025"));
    await(back.onChangePass());
    QTRY_COMPARE(m_notes.lastBody(NotificationType::success), QStringLiteral("Password Updated"));
}

void TestProfilePages::myProfileSavesOnlyChanges()
{
    signIn(QStringLiteral("team@demo.vantorix.test"), QStringLiteral("Team#2025"));
    ProfileMyProfilePage page;
    // Save stays off until the numbers have arrived.
    QTRY_VERIFY(page.isReady());
    QVERIFY(page.editButton()->isEnabled());
    page.onPressed();
    QVERIFY(page.isEditing());
    QVERIFY(page.field(QStringLiteral("email"))->lineEdit()->isReadOnly()); // only an administrator changes it
    // Runs of spaces collapse and the last word becomes the last name: "Toni  Maria   Team" is
    // stored as "Toni Maria" and "Team".
    page.field(QStringLiteral("name"))->setText(QStringLiteral("Toni  Maria   Team"));
    page.field(QStringLiteral("brief"))->setText(QStringLiteral("Sales in the Gulf"));
    // The spy is connected before the press that saves, so a signal sent at once is counted as
    // well.
    QSignalSpy saved(&page, &ProfileMyProfilePage::saveFinished);
    page.onPressed();
    QTRY_COMPARE(saved.size(), 1);
    QTRY_COMPARE(m_notes.lastBody(NotificationType::success), QStringLiteral("Profile Settings Updated Successfully"));
    QCOMPARE(pagesUser()->fname, QStringLiteral("Toni Maria"));
    QCOMPARE(pagesUser()->lname, QStringLiteral("Team"));
    QCOMPARE(pagesUser()->brief, QStringLiteral("Sales in the Gulf"));
    // Saving replaces user data inside the login record, and the session token beside it has to
    // stay as it was.
    QCOMPARE(AuthController::instance().loginModel()->token, QStringLiteral("demo-session-201"));

    // Unchanged: nothing is sent and nothing shown.
    m_notes.clear();
    page.onPressed();
    QVERIFY(page.isEditing());
    page.onPressed();
    sampleControl(QStringLiteral("fail"), QStringLiteral("PROFILE_UPDATE_PROFILE_SETTINGS_API_URL"));
    await(page.save()); // would show the refusal if it sent anything
    sampleControl(QStringLiteral("heal"));
    // Waiting cannot prove that no message comes. A message sent last can: once "sentinel" has
    // arrived, anything shown earlier would have been recorded too, so one entry in total means
    // that both saves were silent.
    showNotification(NotificationModel(NotificationType::info, {.body = QStringLiteral("sentinel")}));
    QTRY_COMPARE(m_notes.lastBody(NotificationType::info), QStringLiteral("sentinel"));
    QCOMPARE(m_notes.seen().size(), 1);

    // The change is still there after a new sign-in.
    signIn(QStringLiteral("team@demo.vantorix.test"), QStringLiteral("Team#2025"));
    QCOMPARE(pagesUser()->brief, QStringLiteral("Sales in the Gulf"));
}

// The stored user and the shown name are taken before the failed save, one for each place that has
// to be restored. An edit that the back-end refuses must leave no trace in either.
void TestProfilePages::myProfileRestoresAfterFailure()
{
    signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025"));
    const auto before = pagesUser();
    ProfileMyProfilePage page;
    QTRY_VERIFY(page.isReady());
    const QString shownName = page.field(QStringLiteral("name"))->text();
    page.onPressed();
    page.field(QStringLiteral("name"))->setText(QStringLiteral("Nobody Else"));
    sampleControl(QStringLiteral("fail"), QStringLiteral("PROFILE_UPDATE_PROFILE_SETTINGS_API_URL"));
    QSignalSpy saved(&page, &ProfileMyProfilePage::saveFinished);
    page.onPressed();
    QTRY_COMPARE(saved.size(), 1);
    sampleControl(QStringLiteral("heal"));
    QTRY_COMPARE(m_notes.lastBody(NotificationType::error), QStringLiteral("The sample back-end was told to fail"));
    QCOMPARE(page.field(QStringLiteral("name"))->text(), shownName);
    QCOMPARE(pagesUser(), before);
}

void TestProfilePages::acceptedSaveStandsWhenTheStoreFails()
{
    signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025"));
    ProfileMyProfilePage page;
    QTRY_VERIFY(page.isReady());
    page.onPressed();
    page.field(QStringLiteral("skype"))->setText(QStringLiteral("avery.manager"));
    // Writes are blocked after signing in and loading, which ran with a working store, and they
    // are allowed again before the next sign-in for the same reason.
    QVERIFY(TestSupport::blockStoreWrites(m_data.path(), QStringLiteral("LoginLocalModel"), true));
    QSignalSpy saved(&page, &ProfileMyProfilePage::saveFinished);
    page.onPressed();
    QTRY_COMPARE(saved.size(), 1);
    QVERIFY(TestSupport::blockStoreWrites(m_data.path(), QStringLiteral("LoginLocalModel"), false));
    // The server took it: reported done, the field keeps what was sent.
    QTRY_COMPARE(m_notes.lastBody(NotificationType::success), QStringLiteral("Profile Settings Updated Successfully"));
    QCOMPARE(page.field(QStringLiteral("skype"))->text(), QStringLiteral("avery.manager"));
    // The next sign-in brings it back from the server.
    signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025"));
    QCOMPARE(pagesUser()->skype, QStringLiteral("avery.manager"));
}

// ignoreMessage does more than hide a warning: Qt Test fails the test if the expected one does not
// come. It has to be set before the save that triggers it. The pattern is anchored at its start
// and leaves the reason after the colon open.
void TestProfilePages::storeFailureIsLogged()
{
    signIn(QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025"));
    ProfileGeneralSettingsPage page;
    QTRY_VERIFY(page.isReady());
    page.onPressed();
    page.field(QStringLiteral("about"))->setText(QStringLiteral("Trading since 2001"));
    QVERIFY(TestSupport::blockStoreWrites(m_data.path(), QStringLiteral("LoginLocalModel"), true));
    // The first failed write is told, not dropped, before the second try.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^Storing general settings failed, writing once more: ")));
    QSignalSpy saved(&page, &ProfileGeneralSettingsPage::saveFinished);
    page.onPressed();
    QTRY_COMPARE(saved.size(), 1);
    QVERIFY(TestSupport::blockStoreWrites(m_data.path(), QStringLiteral("LoginLocalModel"), false));
    QTRY_COMPARE(m_notes.lastBody(NotificationType::success), QStringLiteral("General Settings Updated Successfully"));
}

void TestProfilePages::sectionTabsScrollToTheirSection()
{
    ProfileMyProfilePage page;
    // At a height of 420 the three sections do not fit, which gives the scroll bar a range; with
    // everything visible its value would stay 0 and the wait below would time out.
    page.resize(900, 420);
    page.show();
    auto *grid = page.findChild<VDFormGrid *>();
    auto *scroll = page.findChild<QScrollArea *>();
    QVERIFY(grid && scroll);
    QCOMPARE(grid->sectionCount(), 3);
    QCOMPARE(scroll->verticalScrollBar()->value(), 0);
    grid->showSection(scroll, 2);
    QTRY_VERIFY(scroll->verticalScrollBar()->value() > 0);
    const int social = scroll->verticalScrollBar()->value();
    grid->showSection(scroll, 0);
    QTRY_COMPARE(scroll->verticalScrollBar()->value(), 0);
    QVERIFY(social > 0);
}

void TestProfilePages::generalSettingsSaveAndRights()
{
    signIn(QStringLiteral("team@demo.vantorix.test"), QStringLiteral("Team#2025"));
    {
        ProfileGeneralSettingsPage page;
        QVERIFY(page.editButton()->isHidden());
    }
    signIn(QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025"));
    ProfileGeneralSettingsPage page;
    QTRY_VERIFY(page.isReady());
    // An empty value is shown as an en dash while reading. Editing replaces it by really empty
    // text, so the dash is not saved as a website.
    QCOMPARE(page.field(QStringLiteral("website"))->text(), QStringLiteral("\u2013"));
    page.onPressed();
    QVERIFY(page.field(QStringLiteral("website"))->text().isEmpty());
    page.field(QStringLiteral("companyName"))->setText(QStringLiteral("Demo Trading Partners LLC"));
    // Three spaces count as nothing: the stored website is an empty string.
    page.field(QStringLiteral("website"))->setText(QStringLiteral("   "));
    QSignalSpy saved(&page, &ProfileGeneralSettingsPage::saveFinished);
    page.onPressed();
    QTRY_COMPARE(saved.size(), 1);
    QTRY_COMPARE(m_notes.lastBody(NotificationType::success), QStringLiteral("General Settings Updated Successfully"));
    QCOMPARE(pagesGeneral()->companyName, QStringLiteral("Demo Trading Partners LLC"));
    QCOMPARE(pagesGeneral()->companyWebsite, QString());
    signIn(QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025"));
    QCOMPARE(pagesGeneral()->companyName, QStringLiteral("Demo Trading Partners LLC"));
}

void TestProfilePages::routesOfTheSection_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("page");
    QTest::newRow("my profile") << ProfileRoutes::myProfileRoute << "ProfileMyProfilePage";
    QTest::newRow("security") << ProfileRoutes::securityRoute << "ProfileSecurityPage";
    QTest::newRow("general") << ProfileRoutes::generalRoute << "ProfileGeneralSettingsPage";
    QTest::newRow("users") << ProfileRoutes::usersRoute << "ProfileUsersAndPermissionsPage";
    // These two paths are spelled out instead of taken from ProfileRoutes, so the rows also fix
    // the text of the paths.
    QTest::newRow("documents") << "/profile-settings-documents-page"
                               << "ProfileDocumentsPage";
    QTest::newRow("global settings") << "/profile-settings-global-settings-page"
                                     << "ProfileGlobalSettingsPage";
    QTest::newRow("unknown") << "/profile-settings-other-page"
                             << "";
}

// The unique_ptr takes the returned page and deletes it at the end of the row; an unknown route
// gives null. The class is recognised by its meta-object name, which works as long as each page
// class has its own Q_OBJECT: without it the name of the base class would appear.
void TestProfilePages::routesOfTheSection()
{
    QFETCH(QString, route);
    QFETCH(QString, page);
    signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025"));
    VDRouteSettings settings;
    settings.name = route;
    std::unique_ptr<QWidget> made(ProfileRoutes::onGenerateRouteForProfileSettings(settings));
    QCOMPARE(made ? QString::fromLatin1(made->metaObject()->className()) : QString(), page);
}

void TestProfilePages::logoUpload()
{
    signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025"));
    const auto before = AuthController::instance().loginModel();
    ProfileImageViewerWidget viewer;
    // The upload button is a filled circle in the accent blue, nothing drawn outside it.
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QToolButton *button = viewer.uploadButton();
    QVERIFY(button->isVisible());
    const QImage face = button->grab().toImage();
    // A point in the middle of the top edge, three pixels down, lies inside the circle; the point
    // (1, 1) lies in the corner outside it. The first must be opaque and within two degrees of the
    // accent hue, the second must differ from it.
    const QColor rim = face.pixelColor(face.width() / 2, 3);
    QVERIFY2(qAbs(rim.hue() - styles().colors().accentColor.hue()) <= 2 && rim.alpha() == 255 && rim.saturation() > 150,
             qPrintable(rim.name(QColor::HexArgb)));
    QVERIFY(face.pixelColor(1, 1) != rim);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/logoXXXXXX.png"));
    QVERIFY(file.open());
    QVERIFY(image.save(&file, "PNG"));
    // Closing writes the picture out before the widget opens the file by its name; the file itself
    // stays until the object is destroyed.
    file.close();
    await(viewer.upload(file.fileName()));
    QTRY_COMPARE(m_notes.lastBody(NotificationType::success), QStringLiteral("Partner Profile Updated Successfully"));
    const auto after = AuthController::instance().loginModel();
    QVERIFY(after->profile->general->companyLogo->startsWith(QStringLiteral("profile-uploads/")));
    QCOMPARE(after->token, before->token);
    QCOMPARE(after->profile->user, before->profile->user);
    QVERIFY(viewer.pictureAddress().endsWith(*after->profile->general->companyLogo));
    QVERIFY(!AppController::instance().appBusy());

    // Over the limit: refused by its size, the record unchanged.
    QTemporaryFile big;
    QVERIFY(big.open());
    QVERIFY(big.resize(ProfileImageViewerWidget::maxUploadBytes + 1));
    big.close();
    await(viewer.upload(big.fileName()));
    QTRY_VERIFY(m_notes.lastBody(NotificationType::error).contains(QStringLiteral("5MB")));
    QCOMPARE(AuthController::instance().loginModel(), after);
}

// Writes pictures for looking at and compares none of them. The test fails when a page does not
// become ready, a tile is not selected or a file cannot be saved.
void TestProfilePages::screenshots()
{
    signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025"));
    const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        AppLocalizations::setCurrentLanguage(language);
        ProfilePage page;
        page.setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        page.resize(1400, 900);
        page.show();
        for (const auto &[route, name] : {std::pair{ProfileRoutes::documentsRoute, "documents"},
                                          std::pair{ProfileRoutes::globalSettingsRoute, "global_settings"}}) {
            // These two routes are pushed and popped by hand, which returns the navigator to its
            // starting page. Transitions are finished before each picture; otherwise a page could
            // be caught halfway through its movement.
            page.navigator()->pushNamed(QString::fromLatin1(route));
            page.navigator()->finishTransitions();
            QVERIFY(page.grab().save(dir + QStringLiteral("/profile_%1_%2.png").arg(QLatin1String(name), language)));
            page.navigator()->pop();
            page.navigator()->finishTransitions();
        }
        for (const auto &[section, name] :
             {std::pair{ProfileSideBarEnum::myProfile, "my_profile"},
              std::pair{ProfileSideBarEnum::security, "security"}, std::pair{ProfileSideBarEnum::general, "general"}}) {
            ProfileRoutes::goToPage(section);
            page.navigator()->finishTransitions();
            const QString tileName = QStringLiteral("profileTile") + QString::number(int(section));
            QTRY_VERIFY(page.findChild<VDSidebarTile *>(tileName)
                        && page.findChild<VDSidebarTile *>(tileName)->isSelected());
            QWidget *current = page.navigator()->currentPage();
            // The casts give null for a page of another type. Security has nothing to wait for and
            // no edit mode here, so it gets a single picture.
            if (auto *my = qobject_cast<ProfileMyProfilePage *>(current))
                QTRY_VERIFY(my->isReady());
            if (auto *general = qobject_cast<ProfileGeneralSettingsPage *>(current)) {
                QTRY_VERIFY(general->isReady());
                QTRY_COMPARE(general->addressSelector()->view(), VDCountryStateCitySelectorWidget::View::fields);
            }
            QVERIFY(page.grab().save(dir + QStringLiteral("/profile_%1_%2.png").arg(QLatin1String(name), language)));
            if (auto *my = qobject_cast<ProfileMyProfilePage *>(current)) {
                my->onPressed();
                QVERIFY(page.grab().save(
                    dir + QStringLiteral("/profile_%1_edit_%2.png").arg(QLatin1String(name), language)));
            }
            if (auto *general = qobject_cast<ProfileGeneralSettingsPage *>(current)) {
                general->onPressed();
                QVERIFY(page.grab().save(
                    dir + QStringLiteral("/profile_%1_edit_%2.png").arg(QLatin1String(name), language)));
            }
        }
    }
}

// Provides main() with a QApplication, which widgets need. The moc output is included because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestProfilePages)
#include "test_profile_pages.moc"
