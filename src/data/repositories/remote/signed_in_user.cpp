/*
 * Supplies the current user's values and builds form posts from them. They come from the stored
 * sign-in record unless a reader has been installed, which then replaces the session for both the
 * user and the role fields. The token of a request is passed in by the caller.
 */
#include "signed_in_user.h"

#include "core/env.h"
#include "data/models/entities/role_auth_params_entity.h"
#include "data/models/entities/signed_in_record.h"
#include "platform/http_client.h"

#include <QByteArray>

namespace {
// Returned by reference so that setReader() can assign to the one shared instance; while it is
// empty, the session is the source.
std::function<std::optional<SignedInUser>()> &reader()
{
    static std::function<std::optional<SignedInUser>()> r;
    return r;
}

// The session's record: none while nobody is signed in.
std::optional<SignedInUser> sessionUser()
{
    const std::optional<LoginLocalModel> record = SignedInRecord::current();
    if (!record)
        return std::nullopt;
    SignedInUser user;
    // A record may have no general profile. The user then still exists and has its token, but the
    // optional fields stay unset.
    if (const LoginProfileGeneralLocalModel *general = record->general()) {
        user.partnerId = general->partnerId;
        user.userId = general->userId;
        user.role = general->role;
        user.group = general->group;
        user.accountType = general->accountType;
    }
    user.token = record->token.value_or(QString());
    return user;
}

} // namespace

std::optional<SignedInUser> SignedInUser::current()
{
    return reader() ? reader()() : sessionUser();
}

void SignedInUser::setReader(std::function<std::optional<SignedInUser>()> r)
{
    reader() = std::move(r);
}

QList<QPair<QString, QString>> SignedInUser::roleAuthFields()
{
    // Without a reader the fields come from RoleAuthParamsEntity, not from current(); the code
    // below serves an installed reader only.
    if (!reader())
        return RoleAuthParamsEntity::getRoleAuthParams().entries();
    const auto user = current();
    if (!user)
        return {};
    // Administrator and partner accounts send no user id.
    const QString role = user->role.value_or(QString());
    // With user id "12", the role "partner" sends an empty "loggedin_uid" and a role other than
    // these two sends "12". The comparison is case-sensitive.
    const bool ownAccount = role == QLatin1String("admin") || role == QLatin1String("partner");
    return {{"loggedin_pid", user->partnerId.value_or(QString())},
            {"loggedin_uid", ownAccount ? QString() : user->userId.value_or(QString())},
            {"loggedin_role", role}};
}

QByteArray SignedInUser::authorization(const QString &token)
{
    return "token " + token.toUtf8();
}

HttpRequest SignedInUser::formRequest(const QString &envKey, const QList<QPair<QString, QString>> &fields,
                                      const QString &token)
{
    HttpRequest request;
    request.url = Env::value(envKey);
    for (const auto &[name, value] : fields)
        request.form.add(name, value);
    // Added one by one after the caller's fields, without the merge by key that
    // SignedInRequest::fields() makes.
    for (const auto &[name, value] : roleAuthFields())
        request.form.add(name, value);
    request.headers.append({"Authorization", authorization(token)});
    return request;
}
