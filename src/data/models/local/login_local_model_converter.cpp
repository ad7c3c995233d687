/*
 * Builds the stored sign-in from a server reply, part by part. fromRemote is the entry point and
 * hands the sections of the reply to the functions below it. The helpers carry absence through: a
 * missing section or list stays missing instead of becoming an empty one. Switches turn from texts
 * into bools on the way.
 */
#include "login_local_model_converter.h"

#include "data/models/remote/login_remote_model.h"

namespace {

// An absent text counts as no, since an empty optional never equals a value. The whole text must
// match, so "0", "true" and " 1" are no as well.
bool isYes(const std::optional<QString> &text)
{
    return text == QLatin1String("1");
}

// None stays none and an empty list stays an empty list, so the record keeps the two apart.
// Callers name Local themselves, as it cannot be deduced from the arguments.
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

// The result wraps whatever convert returns in an optional, so convert should return a plain
// value; an optional would end up nested in another.
template<class Remote, class Convert>
auto convertOptional(const std::optional<Remote> &remote, Convert convert) -> std::optional<decltype(convert(*remote))>
{
    if (!remote)
        return std::nullopt;
    return convert(*remote);
}

// Each switch of a settings object true exactly for the text "1".
#define VTX_SWITCH(field, key) local.field = isYes(remote.field);

// VTX_SWITCH refers to the names local and remote, so the parameter and the variable must keep
// them.
GuestAccessLevelSettingsLocalModel switchesOf(const GuestAccessLevelSettingsRemoteModel &remote)
{
    GuestAccessLevelSettingsLocalModel local;
    VTX_GUEST_ACCESS_SWITCHES(VTX_SWITCH)
    return local;
}

NotificationSettingsLocalModel switchesOf(const NotificationSettingsRemoteModel &remote)
{
    NotificationSettingsLocalModel local;
    VTX_NOTIFICATION_SWITCHES(VTX_SWITCH)
    return local;
}

#undef VTX_SWITCH

// The inner call picks the overload for the settings type. A new settings type needs its overload
// above this template, or the call will not find it.
template<class Remote>
auto switchesOf(const std::optional<Remote> &remote)
{
    return convertOptional(remote, [](const Remote &settings) { return switchesOf(settings); });
}

} // namespace

LoginLocalModel LoginLocalModelConverter::fromRemote(const LoginRemoteModel &reply)
{
    LoginLocalModel record;
    record.id = LoginLocalModel::recordId;
    record.profile = convertOptional(reply.profile, &profile);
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
// The copy follows the shared field list, so a field added there is copied here too; key is not
// needed.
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
    // Both halves are set even when all their texts are none, so a converted profile has a general
    // and a user part.
    local.general = std::move(general);
    local.user = std::move(user);
    local.loggedIn = remote.loggedIn;
    return local;
}

LoginAccessLevelLocalModel LoginLocalModelConverter::accessLevel(const LoginAccessLevelRemoteModel &remote)
{
    // The empty braces are for the ValueRecord base; remote then fills the LoginAccessLevelFields
    // base.
    return {{}, remote};
}

LoginAMDetailLocalModel LoginLocalModelConverter::amDetail(const LoginAMDetailRemoteModel &remote)
{
    return {{}, remote};
}

std::optional<LoginUserSettingsLocalModel>
LoginLocalModelConverter::userSettings(const std::optional<LoginUserSettingsRemoteModel> &remote)
{
    return convertOptional(remote, [](const LoginUserSettingsRemoteModel &settings) {
        return LoginUserSettingsLocalModel{{}, settings};
    });
}

std::optional<LoginGlobalSettingsLocalModel>
LoginLocalModelConverter::globalSettings(const std::optional<LoginGlobalSettingsRemoteModel> &remote)
{
    if (!remote)
        return std::nullopt;
    LoginGlobalSettingsLocalModel local;
    local.guestAccessLevelSettings = switchesOf(remote->guestAccessLevelSettings);
    local.notificationSettings = switchesOf(remote->notificationSettings);
    // Goes through userSettings because both have the same type; an absent matrix stays absent.
    local.productMatrix = userSettings(remote->productMatrix);
    return local;
}
