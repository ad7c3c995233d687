#include "login_local_model_converter.h"

#include "data/models/remote/login_remote_model.h"

namespace {

bool isYes(const std::optional<QString> &text)
{
    return text == QLatin1String("1");
}

template<class Local, class Remote, class Convert>
std::optional<QList<Local>> convertList(const std::optional<QList<Remote>> &remote, Convert convert)
{
    if (!remote)
        return std::nullopt;
    QList<Local> list;
    list.reserve(remote->size());
    for (const Remote &entry : *remote)
        list.append(convert(entry));
    return list;
}

} // namespace

LoginLocalModel LoginLocalModelConverter::fromRemote(const LoginRemoteModel &reply)
{
    LoginLocalModel record;
    record.id = LoginLocalModel::recordId;
    if (reply.profile)
        record.profile = profile(*reply.profile);
    record.accessLevels = convertList<LoginAccessLevelLocalModel>(reply.function, &accessLevel);
    record.amDetails = convertList<LoginAMDetailLocalModel>(reply.amDetail, &amDetail);
    record.userSettings = userSettings(reply.userSettings);
    record.globalSettings = globalSettings(reply.globalSettings);
    record.token = reply.deviceToken;
    return record;
}

LoginProfileLocalModel LoginLocalModelConverter::profile(const LoginProfileRemoteModel &remote)
{
    LoginProfileLocalModel local;
    LoginProfileGeneralLocalModel general;
#define VTX_COPY(field, key) general.field = remote.general.field;
    VTX_LOGIN_PROFILE_GENERAL_FIELDS(VTX_COPY)
#undef VTX_COPY
    LoginProfileUserLocalModel user;
    user.fname = remote.user.fname;
    user.lname = remote.user.lname;
#define VTX_COPY(field, userKey, otherKey) user.field = remote.user.field;
    VTX_LOGIN_PROFILE_USER_TEXT_FIELDS(VTX_COPY)
#undef VTX_COPY
    user.branchLocation = remote.user.branchLocation;
    local.general = std::move(general);
    local.user = std::move(user);
    local.loggedIn = remote.loggedIn;
    return local;
}

LoginAccessLevelLocalModel LoginLocalModelConverter::accessLevel(const LoginAccessLevelRemoteModel &remote)
{
    LoginAccessLevelLocalModel local;
    local.accessLabel = remote.accessLabel;
    local.fixValue = remote.fixValue;
    local.accessType = remote.accessType;
    local.accessValue = remote.accessValue;
    local.editStatus = remote.editStatus;
    return local;
}

LoginAMDetailLocalModel LoginLocalModelConverter::amDetail(const LoginAMDetailRemoteModel &remote)
{
    return {{}, remote};
}

std::optional<LoginUserSettingsLocalModel>
LoginLocalModelConverter::userSettings(const std::optional<LoginUserSettingsRemoteModel> &remote)
{
    if (!remote)
        return std::nullopt;
    return LoginUserSettingsLocalModel{{}, *remote};
}

std::optional<LoginGlobalSettingsLocalModel>
LoginLocalModelConverter::globalSettings(const std::optional<LoginGlobalSettingsRemoteModel> &remote)
{
    if (!remote)
        return std::nullopt;
    LoginGlobalSettingsLocalModel local;
    if (const auto &guest = remote->guestAccessLevelSettings) {
        GuestAccessLevelSettingsLocalModel switches;
#define VTX_SWITCH(field, key) switches.field = isYes(guest->field);
        VTX_GUEST_ACCESS_SWITCHES(VTX_SWITCH)
#undef VTX_SWITCH
        local.guestAccessLevelSettings = switches;
    }
    if (const auto &notification = remote->notificationSettings) {
        NotificationSettingsLocalModel switches;
#define VTX_SWITCH(field, key) switches.field = isYes(notification->field);
        VTX_NOTIFICATION_SWITCHES(VTX_SWITCH)
#undef VTX_SWITCH
        local.notificationSettings = switches;
    }
    local.productMatrix = userSettings(remote->productMatrix);
    return local;
}
