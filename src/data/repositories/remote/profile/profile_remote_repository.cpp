#include "profile_remote_repository.h"

#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/signed_in_request.h"

namespace {

const QString kProfileUserStatusKey = QStringLiteral("UPDATE_USER_STATUS_API_URL");
const QString kProfileUserDeleteKey = QStringLiteral("PROFILE_USER_DELETE_API_URL");
const QString kProfileUserListKey = QStringLiteral("PROFILE_PARTNER_USER_LIST_API_URL");
const QString kProfileAccessLevelKey = QStringLiteral("GET_USER_ACCESS_LEVEL_API_URL");
const QString kProfileSettingsKey = QStringLiteral("PROFILE_UPDATE_PROFILE_SETTINGS_API_URL");
const QString kProfileGeneralKey = QStringLiteral("PROFILE_UPDATE_GENERAL_SETTINGS_API_URL");
const QString kProfilePasswordKey = QStringLiteral("PROFILE_CHANGE_PASSWORD_API_URL");
const QString kProfileUserUpdateKey = QStringLiteral("PROFILE_USER_PROFILE_UPDATE_API_URL");
const QString kProfileUserPicKey = QStringLiteral("PROFILE_USER_PIC_API_URL");
const QString kProfilePartnerPicKey = QStringLiteral("PROFILE_PARTNER_PIC_API_URL");
const QString kProfileAccessUpdateKey = QStringLiteral("UPDATE_USER_ACCESS_LEVEL_API_URL");

constexpr auto kProfileVariant = RemoteFailureVariant::code500;

// Posts the fields with the token, refuses "status" "0" with its message, requires an object
// whose "status" is exactly "1".
QCoro::Task<QJsonObject> profilePost(QString envKey, QString token, RequestFields own, const char *what)
{
    HttpRequest request = SignedInRequest::buildWithToken(envKey, token, std::move(own));
    const ReadReply read = co_await SignedInRequest::readUnchecked(std::move(request));
    const QJsonValue decoded = read.value;
    checkErrorInResponse(decoded);
    if (!decoded.isObject())
        throw ReplyFormatError(std::string(what) + ": the reply is not a JSON object");
    QJsonObject object = decoded.toObject();
    requireStatusOne(object, what);
    co_return object;
}

QString profileRequiredPath(const QJsonObject &reply, const char *key, const char *what)
{
    return ReplyReader::requiredText(reply, QLatin1String(key), what);
}

} // namespace

QCoro::Task<void> ProfileRemoteRepository::updateUserStatus(UpdateUserStatusParamsModel params, QString token) const
{
    auto body = [&]() -> QCoro::Task<void> {
        RequestFields own = params.toMap();
        co_await profilePost(kProfileUserStatusKey, token, std::move(own), "The member's status");
    };
    co_await guardRemote<void>(kProfileVariant, body);
}

QCoro::Task<void> ProfileRemoteRepository::deleteUser(QString token, QString userId) const
{
    auto body = [&]() -> QCoro::Task<void> {
        RequestFields fields{{QStringLiteral("user_id"), userId}};
        co_await profilePost(kProfileUserDeleteKey, token, std::move(fields), "The member's deletion");
    };
    co_await guardRemote<void>(kProfileVariant, body);
}

QCoro::Task<QList<ProfilePartnerUserRemoteModel>> ProfileRemoteRepository::getPartnerUsersList(QString partnerId,
                                                                                               QString token) const
{
    auto body = [&]() -> QCoro::Task<QList<ProfilePartnerUserRemoteModel>> {
        constexpr const char *what = "The team list";
        RequestFields fields{{QStringLiteral("partner_id"), partnerId}};
        const QJsonObject reply = co_await profilePost(kProfileUserListKey, token, std::move(fields), what);
        const QString key = QStringLiteral("partner_user_list");
        (void)ReplyReader::requiredArray(reply, key, what);
        co_return ReplyReader::recordList<ProfilePartnerUserRemoteModel>(reply, key);
    };
    co_return co_await guardRemote<QList<ProfilePartnerUserRemoteModel>>(kProfileVariant, body);
}

QCoro::Task<ProfileUserAccessLevelRemoteModel>
ProfileRemoteRepository::getUserAccessLevel(GetUserAccessLevelParamsModel params, QString token) const
{
    auto body = [&]() -> QCoro::Task<ProfileUserAccessLevelRemoteModel> {
        RequestFields own = params.toMap();
        const QJsonObject reply =
            co_await profilePost(kProfileAccessLevelKey, token, std::move(own), "The access levels");
        co_return ProfileUserAccessLevelRemoteModel::fromMap(reply);
    };
    co_return co_await guardRemote<ProfileUserAccessLevelRemoteModel>(kProfileVariant, body);
}

QCoro::Task<void> ProfileRemoteRepository::updateProfileSettings(ProfileUpdateProfileSettingsParamsModel params,
                                                                 QString token) const
{
    auto body = [&]() -> QCoro::Task<void> {
        RequestFields own = params.toMap();
        co_await profilePost(kProfileSettingsKey, token, std::move(own), "The profile save");
    };
    co_await guardRemote<void>(kProfileVariant, body);
}

QCoro::Task<void> ProfileRemoteRepository::updateGeneralSettings(ProfileUpdateGeneralSettingsParamsModel params,
                                                                 QString token) const
{
    auto body = [&]() -> QCoro::Task<void> {
        RequestFields own = params.toMap();
        co_await profilePost(kProfileGeneralKey, token, std::move(own), "The general settings save");
    };
    co_await guardRemote<void>(kProfileVariant, body);
}

QCoro::Task<void> ProfileRemoteRepository::changePassword(ProfileChangePasswordParamsModel params, QString token) const
{
    auto body = [&]() -> QCoro::Task<void> {
        RequestFields own = params.toMap();
        co_await profilePost(kProfilePasswordKey, token, std::move(own), "The password change");
    };
    co_await guardRemote<void>(kProfileVariant, body);
}

QCoro::Task<ProfilePartnerUserRemoteModel> ProfileRemoteRepository::updateUser(UpdateUserProfileParamsModel params,
                                                                               QString token) const
{
    auto body = [&]() -> QCoro::Task<ProfilePartnerUserRemoteModel> {
        constexpr const char *what = "The team member save";
        RequestFields own = params.toMap();
        const QJsonObject reply = co_await profilePost(kProfileUserUpdateKey, token, std::move(own), what);
        co_return ProfilePartnerUserRemoteModel::fromMap(
            ReplyReader::requiredObject(reply, QStringLiteral("data"), what));
    };
    co_return co_await guardRemote<ProfilePartnerUserRemoteModel>(kProfileVariant, body);
}

QCoro::Task<QString> ProfileRemoteRepository::updateUserProfilePicture(ProfileUserPicParamsModel params,
                                                                       QString token) const
{
    auto body = [&]() -> QCoro::Task<QString> {
        constexpr const char *what = "The picture upload";
        RequestFields own = params.toMap();
        const QJsonObject reply = co_await profilePost(kProfileUserPicKey, token, std::move(own), what);
        co_return profileRequiredPath(reply, "user_profile_pic", what);
    };
    co_return co_await guardRemote<QString>(kProfileVariant, body);
}

QCoro::Task<QString> ProfileRemoteRepository::updatePartnerProfilePicture(ProfilePartnerPicParamsModel params,
                                                                          QString token) const
{
    auto body = [&]() -> QCoro::Task<QString> {
        constexpr const char *what = "The logo upload";
        RequestFields own = params.toMap();
        const QJsonObject reply = co_await profilePost(kProfilePartnerPicKey, token, std::move(own), what);
        co_return profileRequiredPath(reply, "company_logo", what);
    };
    co_return co_await guardRemote<QString>(kProfileVariant, body);
}

QCoro::Task<void> ProfileRemoteRepository::updateUserAccessSetting(UpdateUserAccessSettingsParamsModel params,
                                                                   QString token) const
{
    auto body = [&]() -> QCoro::Task<void> {
        RequestFields own = params.toMap();
        co_await profilePost(kProfileAccessUpdateKey, token, std::move(own), "The access-level update");
    };
    co_await guardRemote<void>(kProfileVariant, body);
}
