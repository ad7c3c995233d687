#pragma once

#include "data/models/remote/params/profile_params_models.h"
#include "data/models/remote/profile/profile_partner_user_remote_model.h"
#include "data/models/remote/profile/profile_user_access_level_remote_model.h"
#include "data/models/remote/profile/update_user_access_settings_params_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// The profile section's calls to the back-end: eleven operations, each one signed-in multipart
// post through the one request builder (the record's fields, then the role fields, and the token
// header carrying the token given), inside the one failure block. Keeps no state.
//
// Reading a reply: "status" "0" is refused with the reply's message (AppUnknownException);
// anything but exactly "1" is an unexpected reply (ReplyFormatError), never a saved change; on
// "1" the operation reads its part. A socket failure is "No Internet Connection" with code 500.
class ProfileRemoteRepository final {
public:
    QCoro::Task<void> updateUserStatus(UpdateUserStatusParamsModel params, QString token) const;
    // Note the order: the token first.
    QCoro::Task<void> deleteUser(QString token, QString userId) const;
    // "partner_user_list" must be a list of objects.
    QCoro::Task<QList<ProfilePartnerUserRemoteModel>> getPartnerUsersList(QString partnerId, QString token) const;
    // The whole reply object read as the access levels.
    QCoro::Task<ProfileUserAccessLevelRemoteModel> getUserAccessLevel(GetUserAccessLevelParamsModel params,
                                                                      QString token) const;
    QCoro::Task<void> updateProfileSettings(ProfileUpdateProfileSettingsParamsModel params, QString token) const;
    QCoro::Task<void> updateGeneralSettings(ProfileUpdateGeneralSettingsParamsModel params, QString token) const;
    QCoro::Task<void> changePassword(ProfileChangePasswordParamsModel params, QString token) const;
    // Adds (no user id) or edits a team member; the saved member is the reply's "data".
    QCoro::Task<ProfilePartnerUserRemoteModel> updateUser(UpdateUserProfileParamsModel params, QString token) const;
    // The new picture's path: "user_profile_pic" of the reply.
    QCoro::Task<QString> updateUserProfilePicture(ProfileUserPicParamsModel params, QString token) const;
    // The new logo's path: "company_logo" of the reply.
    QCoro::Task<QString> updatePartnerProfilePicture(ProfilePartnerPicParamsModel params, QString token) const;
    QCoro::Task<void> updateUserAccessSetting(UpdateUserAccessSettingsParamsModel params, QString token) const;
};
