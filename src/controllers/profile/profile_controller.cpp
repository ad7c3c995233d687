/*
 * Holds what the profile section shows and passes its edits on to the remote repository. The team
 * list is the one server reply kept here: getPartnersUsersList guards it with a load counter that
 * logout also raises, so a late reply cannot bring back an earlier account's members. The other
 * calls leave the held state untouched and let a failure reach their caller, who applies a
 * successful edit to the list through setUsers or replaceUser.
 */
#include "controllers/profile/profile_controller.h"

#include <QPointer>

#include "core/failure_report.h"
#include "l10n/text_accessors.h"
#include "core/report_unless_shown.h"
#include "core/request_failure.h"

ProfileController::ProfileController() = default;
ProfileController::~ProfileController() = default;

void ProfileController::logout()
{
    ++m_usersLoads; // a list still on its way belongs to the account that left
    m_section = ProfileSideBarEnum::myProfile;
    m_country = std::nullopt;
    m_usersTabIndex = 0;
    m_users = QList<ProfilePartnerUserRemoteModel>();
    // Reset by hand, because a load overtaken by the new count returns without touching this flag.
    m_usersLoading = false;
    m_usersLoadFailed = false;
}

std::optional<CountryRemoteModel> ProfileController::findCountry(const QList<CountryRemoteModel> &countries,
                                                                 const QString &countryName)
{
    // An empty name gives none at once, even if some entry has an empty countryName. Otherwise
    // case is ignored, so "india" finds "India".
    if (countryName.isEmpty())
        return std::nullopt;
    for (const CountryRemoteModel &country : countries) {
        if (country.countryName.compare(countryName, Qt::CaseInsensitive) == 0)
            return country;
    }
    return std::nullopt;
}

bool ProfileController::replaceUser(const ProfilePartnerUserRemoteModel &user)
{
    // Edits a copy and assigns the list as a whole, because usersChanged follows from writing the
    // property, not from changing an element.
    QList<ProfilePartnerUserRemoteModel> list = m_users.value();
    for (auto &entry : list) {
        // A member without an id is never matched, so two missing ids do not count as equal.
        if (entry.userId && entry.userId == user.userId) {
            entry = user;
            m_users = std::move(list);
            // The loop must end here, since the list it walks has just been moved away.
            return true;
        }
    }
    return false;
}

QList<ProfileNameValueEntity> ProfileController::getDepartmentSuggestions()
{
    return {
        {Tr::constantOwner(), QStringLiteral("Owner")},         {Tr::constantBusiness(), QStringLiteral("Business")},
        {Tr::constantSales(), QStringLiteral("Sales")},         {Tr::constantMarketing(), QStringLiteral("Marketing")},
        {Tr::constantTechnical(), QStringLiteral("Technical")}, {Tr::constantLogistics(), QStringLiteral("Logistics")},
        {Tr::constantAccounts(), QStringLiteral("Accounts")},   {Tr::constantOther(), QStringLiteral("Other")}};
}

QList<ProfileNameValueEntity> ProfileController::getBranchLocations()
{
    return {{QStringLiteral("UAE"), QStringLiteral("uae")},
            {QStringLiteral("China"), QStringLiteral("china")},
            {QStringLiteral("India"), QStringLiteral("india")}};
}

// Like the other plain forwarders below, lets the repository's failure pass to the caller and does
// not change the member in users.
QCoro::Task<void> ProfileController::updateUserStatus(UpdateUserStatusParamsModel params, QString token)
{
    co_await m_repository.updateUserStatus(std::move(params), std::move(token));
}

QCoro::Task<void> ProfileController::deleteUser(QString token, QString userId)
{
    co_await m_repository.deleteUser(std::move(token), std::move(userId));
}

QCoro::Task<void> ProfileController::getPartnersUsersList(QString partnerId, QString token)
{
    QPointer<ProfileController> self(this);
    // Starting from 0, a first load takes 1 and a second call makes the count 2; the first reply
    // then finds 1 != 2 and is dropped. The newer load alone settles the flags.
    const quint64 load = ++m_usersLoads;
    // The failure flag has no signal of its own, so it is set before usersLoading here and below;
    // whoever reacts to usersLoadingChanged then reads the matching value.
    m_usersLoadFailed = false;
    m_usersLoading = true;
    const auto request = [&] { return m_repository.getPartnerUsersList(std::move(partnerId), std::move(token)); };
    RequestFailure::Caught<QList<ProfilePartnerUserRemoteModel>> reply = co_await RequestFailure::of(request);
    // The controller may be gone after the wait, so self is tested before the counter is read.
    if (!self || load != m_usersLoads)
        co_return;
    if (!reply.error) {
        m_users = std::move(reply.value);
        m_usersLoading = false;
        co_return;
    }
    m_usersLoadFailed = true;
    m_usersLoading = false;
    reportUnexpectedError(reply.error, QStringLiteral("profile"), QStringLiteral("loading the team"));
}

QCoro::Task<ProfileUserAccessLevelRemoteModel>
ProfileController::getUserAccessLevel(GetUserAccessLevelParamsModel params, QString token)
{
    // Carries the exception out of the handler. Success leaves through the co_return, so the code
    // after the block runs only on failure.
    std::exception_ptr failure;
    try {
        co_return co_await m_repository.getUserAccessLevel(std::move(params), std::move(token));
    } catch (...) {
        failure = std::current_exception();
    }
    reportUnlessShown(failure, QStringLiteral("profile"), QStringLiteral("loading access levels"));
    std::rethrow_exception(failure);
}

QCoro::Task<void> ProfileController::updateProfileSettings(ProfileUpdateProfileSettingsParamsModel params,
                                                           QString token)
{
    co_await m_repository.updateProfileSettings(std::move(params), std::move(token));
}

QCoro::Task<void> ProfileController::updateGeneralSettings(ProfileUpdateGeneralSettingsParamsModel params,
                                                           QString token)
{
    co_await m_repository.updateGeneralSettings(std::move(params), std::move(token));
}

QCoro::Task<void> ProfileController::changePassword(ProfileChangePasswordParamsModel params, QString token)
{
    co_await m_repository.changePassword(std::move(params), std::move(token));
}

QCoro::Task<ProfilePartnerUserRemoteModel> ProfileController::updateUser(UpdateUserProfileParamsModel params,
                                                                         QString token)
{
    co_return co_await m_repository.updateUser(std::move(params), std::move(token));
}

QCoro::Task<QString> ProfileController::updateUserProfilePic(ProfileUserPicParamsModel params, QString token)
{
    co_return co_await m_repository.updateUserProfilePicture(std::move(params), std::move(token));
}

QCoro::Task<QString> ProfileController::updatePartnerProfilePic(ProfilePartnerPicParamsModel params, QString token)
{
    co_return co_await m_repository.updatePartnerProfilePicture(std::move(params), std::move(token));
}

QCoro::Task<void> ProfileController::updateUserAccessLevel(UpdateUserAccessSettingsParamsModel params, QString token)
{
    co_await m_repository.updateUserAccessSetting(std::move(params), std::move(token));
}
