/*
 * Drives the profile controller through real requests to a sample back-end process and compares
 * its state with the answers. The tests share one session and one controller and run in the order
 * of their slots, so later ones build on earlier ones: teamList() fills the list that
 * failedLoadKeepsTheList() needs. signOutRestoresTheDefaults() signs in again for the test after
 * it. addedMemberSignsIn() ends with another member signed in and therefore has to stay last.
 */
#include "controllers/auth_controller.h"
#include "controllers/profile/profile_controller.h"
#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "sample_backend_accounts.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "temporary_database.h"
#include "test_support.h"

#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

namespace {

// Gives an empty string when nobody is signed in or the record has no token. The tests fetch it
// anew, since signing out and in again can change it.
QString profileToken()
{
    const auto record = AuthController::instance().loginModel();
    return record ? record->token.value_or(QString()) : QString();
}

// The result points into the list passed in, so that list must outlive it; teamList() keeps a
// local copy for this. A user without an id matches nothing, because an empty optional does not
// equal a string.
const ProfilePartnerUserRemoteModel *profileMemberById(const QList<ProfilePartnerUserRemoteModel> &users,
                                                       const QString &id)
{
    for (const auto &user : users)
        if (user.userId == id)
            return &user;
    return nullptr;
}

} // namespace

// ProfileController against the sample back-end, signed in as the administrator: the team list
// and its failure, the company boundary, status and access-level changes, a member added who then
// signs in, and the reset at sign-out.
class TestProfileControllerSampleBackend : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void teamList();
    void failedLoadKeepsTheList();
    void anotherCompanysMemberIsRefused();
    void statusAndAccessLevelsAreKept();
    void signOutRestoresTheDefaults();
    void addedMemberSignsIn();

private:
    void sampleControl(const QString &action, const QString &key = {});
    void signIn(const QString &email, const QString &password);

    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
};

void TestProfileControllerSampleBackend::initTestCase()
{
    // Set before the back-end and the controllers start, so that on Linux configuration is written
    // to the temporary folder and not to the user's own.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(m_backend.start());
    m_data.open();
    signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025"));
}

void TestProfileControllerSampleBackend::cleanupTestCase()
{
    // Runs while the database and the back-end process still exist, as those members go later,
    // with the test object.
    ControllerRegistry::clear();
}

// A failed QVERIFY in a helper leaves just the helper. The test is marked as failed, but the
// caller carries on with its next line.
void TestProfileControllerSampleBackend::signIn(const QString &email, const QString &password)
{
    QVERIFY(SampleBackendAccounts::signIn(email, password));
}

// Switches failures on and off in the running back-end: "fail" takes the endpoint's key, while
// "heal" is sent with an empty one.
void TestProfileControllerSampleBackend::sampleControl(const QString &action, const QString &key)
{
    SampleBackendControl::Fields fields{{QStringLiteral("action"), action}, {QStringLiteral("key"), key}};
    QVERIFY(SampleBackendControl::post(QStringLiteral("profile"), fields));
}

void TestProfileControllerSampleBackend::teamList()
{
    ProfileController &profile = ProfileController::instance();
    await(profile.getPartnersUsersList(QStringLiteral("ignored by the back-end"), profileToken()));
    QVERIFY(!profile.usersLoadFailed());
    QVERIFY(!profile.usersLoading());
    const auto users = profile.users();
    QCOMPARE(users.size(), 10);
    const auto *twoDepartments = profileMemberById(users, QStringLiteral("322"));
    QVERIFY(twoDepartments);
    QCOMPARE(twoDepartments->branchLocation, (QStringList{"uae", "india"}));
    // One department gives a list with one entry. A member without a department gives a list
    // holding one empty string, not an empty list.
    QCOMPARE(profileMemberById(users, QStringLiteral("321"))->branchLocation, QStringList{"india"});
    QCOMPARE(profileMemberById(users, QStringLiteral("324"))->branchLocation, QStringList{QString()});
}

void TestProfileControllerSampleBackend::failedLoadKeepsTheList()
{
    ProfileController &profile = ProfileController::instance();
    const auto before = profile.users();
    QVERIFY(!before.isEmpty());
    sampleControl(QStringLiteral("fail"), QStringLiteral("PROFILE_PARTNER_USER_LIST_API_URL"));
    // A failed load does not throw. The caller learns of it from usersLoadFailed(), and the
    // earlier list stays on show.
    QVERIFY(!failureOf(profile.getPartnersUsersList({}, profileToken())));
    QVERIFY(profile.usersLoadFailed());
    QVERIFY(!profile.usersLoading());
    QCOMPARE(profile.users(), before);
    // The switch is per endpoint: the status call still answers.
    QVERIFY(!failureOf(profile.updateUserStatus({QStringLiteral("325"), QStringLiteral("1"), 1}, profileToken())));
    // Later tests load the list again, so the failure has to be switched off here.
    sampleControl(QStringLiteral("heal"));
}

// Tries a status change, a deletion and an edit on a member of another company. The three must be
// refused with the same message, so none of them is a way round the boundary.
void TestProfileControllerSampleBackend::anotherCompanysMemberIsRefused()
{
    ProfileController &profile = ProfileController::instance();
    const QString token = profileToken();
    // 201 belongs to the demo partner's team.
    TestSupport::expectOutcome(
        failureOf(profile.updateUserStatus({QStringLiteral("201"), QStringLiteral("2001"), 0}, token)),
        QStringLiteral("refused:This member is not in your team"));
    TestSupport::expectOutcome(failureOf(profile.deleteUser(token, QStringLiteral("201"))),
                               QStringLiteral("refused:This member is not in your team"));
    UpdateUserProfileParamsModel edit;
    edit.userId = QStringLiteral("201");
    edit.userFname = QStringLiteral("Taken");
    TestSupport::expectOutcome(failureOf(profile.updateUser(edit, token)),
                               QStringLiteral("refused:This member is not in your team"));
}

void TestProfileControllerSampleBackend::statusAndAccessLevelsAreKept()
{
    ProfileController &profile = ProfileController::instance();
    const QString token = profileToken();
    await(profile.updateUserStatus({QStringLiteral("323"), QStringLiteral("1"), 1}, token));
    // Loads the list again after the change, so the check sees the status as the back-end reports
    // it.
    await(profile.getPartnersUsersList({}, token));
    QVERIFY(profileMemberById(profile.users(), QStringLiteral("323"))->isActive());

    UpdateUserAccessSettingsParamsModel update{
        QStringLiteral("user"), QStringLiteral("1"), QStringLiteral("Tariq Aziz"), QStringLiteral("323"), {}};
    // The rights go out as numbers and come back as menu entries. The customer matrix is granted
    // with {1, 0} as well, so one of its two values is enough, and the named price column returns
    // as its own entry.
    update.accessLevelList.crmMatrix = {1, 1};
    update.accessLevelList.customerMatrix = {1, 0};
    update.accessLevelList.uaeStock = 1;
    update.accessLevelList.priceColumns = {{QStringLiteral("uae_aed_price"), 1}};
    await(profile.updateUserAccessLevel(update, token));
    const auto levels =
        await(profile.getUserAccessLevel({QStringLiteral("user"), QStringLiteral("1"), QStringLiteral("323")}, token));
    QVERIFY(levels.usermenu && levels.allowedToPartner);
    QList<AccessLevelEnum> granted;
    // Entries are looked up one by one with contains(), so further entries in the menu do not fail
    // the test.
    for (const auto &entry : *levels.usermenu)
        granted.append(entry.accessType);
    QVERIFY(granted.contains(AccessLevelEnum::crm));
    QVERIFY(granted.contains(AccessLevelEnum::customerMatrix));
    QVERIFY(granted.contains(AccessLevelEnum::uaeStock));
    QVERIFY(granted.contains(AccessLevelEnum::uaeVTXaedVTXprice));
    QCOMPARE(levels.userCategory, QStringLiteral("internal"));
}

void TestProfileControllerSampleBackend::signOutRestoresTheDefaults()
{
    ProfileController &profile = ProfileController::instance();
    // Section, tab and country are moved away from their defaults first; otherwise the checks
    // after the sign-out would pass without a reset.
    profile.setSection(ProfileSideBarEnum::usersPermissions);
    profile.setUsersTabIndex(3);
    profile.setCountry(CountryRemoteModel{QStringLiteral("United Arab Emirates")});
    QVERIFY(!profile.users().isEmpty());
    await(AuthController::instance().signOut());
    QCOMPARE(profile.section(), ProfileSideBarEnum::myProfile);
    QCOMPARE(profile.usersTabIndex(), 0);
    QVERIFY(!profile.country());
    QVERIFY(profile.users().isEmpty());
    QVERIFY(!profile.usersLoadFailed());
    signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025"));
}

void TestProfileControllerSampleBackend::addedMemberSignsIn()
{
    ProfileController &profile = ProfileController::instance();
    const QString token = profileToken();
    // The sign-out in the previous test emptied the list, so it is loaded before its members are
    // counted.
    await(profile.getPartnersUsersList({}, token));
    const qsizetype before = profile.users().size();

    // No userId is set, which makes updateUser() add a member, whereas with an id it edits an
    // existing one. The new id comes back in the reply.
    UpdateUserProfileParamsModel add;
    add.partnerId = QStringLiteral("1");
    add.userFname = QStringLiteral("Nia");
    add.userLname = QStringLiteral("Obi");
    add.email = QStringLiteral("nia@demo.vantorix.test");
    // The password contains a space, which has to reach the back-end unchanged for the sign-in
    // below to work.
    add.password = QStringLiteral("abc 12");
    add.dept = QStringLiteral("Sales");
    add.branchLocation = {QStringLiteral("india"), QStringLiteral("uae")};
    const ProfilePartnerUserRemoteModel saved = await(profile.updateUser(add, token));
    QVERIFY(saved.userId && !saved.userId->isEmpty());
    QCOMPARE(saved.branchLocation, (QStringList{"india", "uae"}));
    await(profile.getPartnersUsersList({}, token));
    QCOMPARE(profile.users().size(), before + 1);

    await(AuthController::instance().signOut());
    signIn(QStringLiteral("nia@demo.vantorix.test"), QStringLiteral("abc 12"));
    const auto record = AuthController::instance().loginModel();
    QCOMPARE(record->profile->general->role, QStringLiteral("user"));
    // The signed-in id equals the one returned when the member was added, so both calls mean the
    // same account.
    QCOMPARE(record->profile->general->userId, saved.userId);
}

// Creates a QCoreApplication, so the test needs no window system.
QTEST_GUILESS_MAIN(TestProfileControllerSampleBackend)
#include "test_profile_controller_sample_backend.moc"
