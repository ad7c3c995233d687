#pragma once

#include "core/bindable_field.h"
#include "core/controller.h"
#include "core/controller_registry.h"
#include "data/models/entities/profile/profile_name_value_entity.h"
#include "data/models/entities/profile/profile_side_bar_enum.h"
#include "data/models/remote/country_remote_model.h"
#include "data/repositories/remote/profile/profile_remote_repository.h"

#include <QCoroTask>
#include <QList>
#include <QProperty>

#include <optional>

// The profile section's state: the page shown, the company's country, the selected department tab
// and the company's team with its load flags. One forwarding operation per server call of the
// section; sign-out restores every default.
class ProfileController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(ProfileController)

public:
    ProfileController();
    ~ProfileController() override;

    void logout() override;

    // --- State -------------------------------------------------------------------------------
    VTX_BINDABLE_READ(ProfileSideBarEnum, section, Section)
    void setSection(ProfileSideBarEnum section) { m_section = section; }

    VTX_BINDABLE_READ(std::optional<CountryRemoteModel>, country, Country)
    void setCountry(std::optional<CountryRemoteModel> country) { m_country = std::move(country); }
    // The first entry whose name equals `countryName` ignoring case, or none.
    [[nodiscard]] static std::optional<CountryRemoteModel> findCountry(const QList<CountryRemoteModel> &countries,
                                                                       const QString &countryName);

    VTX_BINDABLE_READ(int, usersTabIndex, UsersTabIndex)
    void setUsersTabIndex(int index) { m_usersTabIndex = index; }

    VTX_BINDABLE_READ(QList<ProfilePartnerUserRemoteModel>, users, Users)
    // The page's own edits of the list (a saved member, a status change, a deletion).
    void setUsers(QList<ProfilePartnerUserRemoteModel> users) { m_users = std::move(users); }
    // Replaces the member of the same user id; false when none carries it.
    bool replaceUser(const ProfilePartnerUserRemoteModel &user);

    VTX_BINDABLE_READ(bool, usersLoading, UsersLoading)
    [[nodiscard]] bool usersLoadFailed() const { return m_usersLoadFailed; }

    // The eight departments: the name in the current language, the English value that is sent.
    [[nodiscard]] static QList<ProfileNameValueEntity> getDepartmentSuggestions();
    // The three branch locations.
    [[nodiscard]] static QList<ProfileNameValueEntity> getBranchLocations();

    // --- Server calls ------------------------------------------------------------------------
    QCoro::Task<void> updateUserStatus(UpdateUserStatusParamsModel params, QString token);
    QCoro::Task<void> deleteUser(QString token, QString userId);
    // Fills users; never raises: a failure keeps the list, sets usersLoadFailed and is reported.
    QCoro::Task<void> getPartnersUsersList(QString partnerId, QString token);
    // A failure is reported and then raised again.
    QCoro::Task<ProfileUserAccessLevelRemoteModel> getUserAccessLevel(GetUserAccessLevelParamsModel params,
                                                                      QString token);
    QCoro::Task<void> updateProfileSettings(ProfileUpdateProfileSettingsParamsModel params, QString token);
    QCoro::Task<void> updateGeneralSettings(ProfileUpdateGeneralSettingsParamsModel params, QString token);
    QCoro::Task<void> changePassword(ProfileChangePasswordParamsModel params, QString token);
    QCoro::Task<ProfilePartnerUserRemoteModel> updateUser(UpdateUserProfileParamsModel params, QString token);
    QCoro::Task<QString> updateUserProfilePic(ProfileUserPicParamsModel params, QString token);
    QCoro::Task<QString> updatePartnerProfilePic(ProfilePartnerPicParamsModel params, QString token);
    QCoro::Task<void> updateUserAccessLevel(UpdateUserAccessSettingsParamsModel params, QString token);

Q_SIGNALS:
    void sectionChanged();
    void countryChanged();
    void usersTabIndexChanged();
    void usersChanged();
    void usersLoadingChanged();

private:
    ProfileRemoteRepository m_repository;
    bool m_usersLoadFailed = false;
    // Counts list loads; only the newest one writes the list.
    quint64 m_usersLoads = 0;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(ProfileController, ProfileSideBarEnum, m_section,
                                         ProfileSideBarEnum::myProfile, &ProfileController::sectionChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ProfileController, std::optional<CountryRemoteModel>, m_country,
                               &ProfileController::countryChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(ProfileController, int, m_usersTabIndex, 0,
                                         &ProfileController::usersTabIndexChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ProfileController, QList<ProfilePartnerUserRemoteModel>, m_users,
                               &ProfileController::usersChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ProfileController, bool, m_usersLoading, &ProfileController::usersLoadingChanged)
};
