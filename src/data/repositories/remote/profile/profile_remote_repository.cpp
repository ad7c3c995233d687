/*
 * Sends the profile section's reads, saves and uploads, each as a post with the caller's token
 * whose reply must have "status" "1". The public methods choose the endpoint key, the form fields,
 * a label for error texts and, where there is something to read, a reader for the reply. Every
 * call ends in profileRead, which adds the shared failure mapping; profileSave wraps it for
 * replies without content, and profilePicturePath for uploads that answer with a path. A reader
 * runs only once the status test has passed, so it deals with its own fields alone.
 */
#include "profile_remote_repository.h"

#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/signed_in_post.h"

namespace {

// Shared by every call through profileRead, so a change here alters how failures of the whole
// section are reported.
constexpr auto kProfileVariant = RemoteFailureVariant::code500;

// A profile call: the post with the token whose reply must be an object of "status" "1", its
// failures mapped as the section's are, its records read by `read`.
template<class T, class Read>
QCoro::Task<T> profileRead(QString envKey, QString token, RequestFields own, const char *what, Read read)
{
    // Returns the inner task without awaiting it. The moved arguments must therefore be owned by
    // that call, as nothing in this function's frame survives the return.
    return postStatusOneGuarded<T>(kProfileVariant, std::move(envKey), std::move(token), std::move(own), what,
                                   std::move(read));
}

// A profile call whose reply carries nothing.
QCoro::Task<void> profileSave(QString envKey, QString token, RequestFields own, const char *what)
{
    // The guarded post is a template over a result type and needs a value to return. The true says
    // only that the status test was passed, and profileSave discards it.
    const auto passed = [](const QJsonObject &) { return true; };
    co_await profileRead<bool>(std::move(envKey), std::move(token), std::move(own), what, passed);
}

// An upload whose reply gives the stored picture's path under `key`.
QCoro::Task<QString> profilePicturePath(QString envKey, QString token, RequestFields own, const char *what,
                                        const char *key)
{
    // The lambda copies the pointers, not the characters, and runs after this function may have
    // returned. Callers must pass string literals or other text that outlives the request.
    return profileRead<QString>(
        std::move(envKey), std::move(token), std::move(own), what,
        [what, key](const QJsonObject &reply) { return ReplyReader::requiredText(reply, QLatin1String(key), what); });
}

} // namespace

QCoro::Task<void> ProfileRemoteRepository::updateUserStatus(UpdateUserStatusParamsModel params, QString token) const
{
    return profileSave(QStringLiteral("UPDATE_USER_STATUS_API_URL"), token, params.toMap(), "The member's status");
}

// Both arguments are QString, so swapping token and userId compiles and would send the token as
// "user_id". getPartnerUsersList takes its token last.
QCoro::Task<void> ProfileRemoteRepository::deleteUser(QString token, QString userId) const
{
    return profileSave(QStringLiteral("PROFILE_USER_DELETE_API_URL"), token,
                       RequestFields{{QStringLiteral("user_id"), userId}}, "The member's deletion");
}

QCoro::Task<QList<ProfilePartnerUserRemoteModel>> ProfileRemoteRepository::getPartnerUsersList(QString partnerId,
                                                                                               QString token) const
{
    // The pointer refers to a literal with static storage, so the reader's copy stays valid after
    // this function returns.
    constexpr const char *what = "The team list";
    return profileRead<QList<ProfilePartnerUserRemoteModel>>(
        QStringLiteral("PROFILE_PARTNER_USER_LIST_API_URL"), token,
        RequestFields{{QStringLiteral("partner_id"), partnerId}}, what, [what](const QJsonObject &reply) {
            // Called for its failure alone: a missing "partner_user_list" or one that is no list
            // raises an error here, before recordList reads the records from the same key.
            const QString key = QStringLiteral("partner_user_list");
            (void)ReplyReader::requiredArray(reply, key, what);
            return ReplyReader::recordList<ProfilePartnerUserRemoteModel>(reply, key);
        });
}

QCoro::Task<ProfileUserAccessLevelRemoteModel>
ProfileRemoteRepository::getUserAccessLevel(GetUserAccessLevelParamsModel params, QString token) const
{
    // The levels are read from the top of the reply, not from a nested "data" object as in
    // updateUser.
    return profileRead<ProfileUserAccessLevelRemoteModel>(
        QStringLiteral("GET_USER_ACCESS_LEVEL_API_URL"), token, params.toMap(), "The access levels",
        [](const QJsonObject &reply) { return ProfileUserAccessLevelRemoteModel::fromMap(reply); });
}

QCoro::Task<void> ProfileRemoteRepository::updateProfileSettings(ProfileUpdateProfileSettingsParamsModel params,
                                                                 QString token) const
{
    return profileSave(QStringLiteral("PROFILE_UPDATE_PROFILE_SETTINGS_API_URL"), token, params.toMap(),
                       "The profile save");
}

QCoro::Task<void> ProfileRemoteRepository::updateGeneralSettings(ProfileUpdateGeneralSettingsParamsModel params,
                                                                 QString token) const
{
    return profileSave(QStringLiteral("PROFILE_UPDATE_GENERAL_SETTINGS_API_URL"), token, params.toMap(),
                       "The general settings save");
}

QCoro::Task<void> ProfileRemoteRepository::changePassword(ProfileChangePasswordParamsModel params, QString token) const
{
    // Only the status counts as the answer, so a refused password reaches the caller as an
    // exception and a normal return means "status" was "1".
    return profileSave(QStringLiteral("PROFILE_CHANGE_PASSWORD_API_URL"), token, params.toMap(), "The password change");
}

QCoro::Task<ProfilePartnerUserRemoteModel> ProfileRemoteRepository::updateUser(UpdateUserProfileParamsModel params,
                                                                               QString token) const
{
    constexpr const char *what = "The team member save";
    return profileRead<ProfilePartnerUserRemoteModel>(
        QStringLiteral("PROFILE_USER_PROFILE_UPDATE_API_URL"), token, params.toMap(), what,
        [what](const QJsonObject &reply) {
            // A reply with "status" "1" but no "data" object still fails, although the server has
            // reported success. The caller then gets no member to show and can't conclude that
            // nothing was saved.
            return ProfilePartnerUserRemoteModel::fromMap(
                ReplyReader::requiredObject(reply, QStringLiteral("data"), what));
        });
}

QCoro::Task<QString> ProfileRemoteRepository::updateUserProfilePicture(ProfileUserPicParamsModel params,
                                                                       QString token) const
{
    // The returned text is the path the server gives for the picture, not the picture's data. A
    // reply without a text under this key fails the call.
    return profilePicturePath(QStringLiteral("PROFILE_USER_PIC_API_URL"), token, params.toMap(), "The picture upload",
                              "user_profile_pic");
}

QCoro::Task<QString> ProfileRemoteRepository::updatePartnerProfilePicture(ProfilePartnerPicParamsModel params,
                                                                          QString token) const
{
    return profilePicturePath(QStringLiteral("PROFILE_PARTNER_PIC_API_URL"), token, params.toMap(), "The logo upload",
                              "company_logo");
}

QCoro::Task<void> ProfileRemoteRepository::updateUserAccessSetting(UpdateUserAccessSettingsParamsModel params,
                                                                   QString token) const
{
    return profileSave(QStringLiteral("UPDATE_USER_ACCESS_LEVEL_API_URL"), token, params.toMap(),
                       "The access-level update");
}
