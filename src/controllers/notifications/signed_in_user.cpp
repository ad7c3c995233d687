/*
 * Holds one process-wide reader callback and asks it for the signed-in user on each call, so
 * nothing is cached here. Until setReader() installs a callback, current() gives nullopt and
 * roleAuthFields() an empty list.
 */
#include "signed_in_user.h"

#include <QByteArray>

namespace {
std::function<std::optional<SignedInUser>()> &reader()
{
    // A function-local static is built on first use, so setReader() may run even during static
    // initialisation elsewhere.
    static std::function<std::optional<SignedInUser>()> r;
    return r;
}
} // namespace

std::optional<SignedInUser> SignedInUser::current()
{
    return reader() ? reader()() : std::nullopt;
}

void SignedInUser::setReader(std::function<std::optional<SignedInUser>()> r)
{
    reader() = std::move(r);
}

QList<QPair<QString, QString>> SignedInUser::roleAuthFields()
{
    const auto user = current();
    if (!user)
        return {};
    // Administrator and partner accounts send no user id.
    const QString role = user->role.value_or(QString());
    const bool ownAccount = role == QLatin1String("admin") || role == QLatin1String("partner");
    return {{"loggedin_pid", user->partnerId.value_or(QString())},
            {"loggedin_uid", ownAccount ? QString() : user->userId.value_or(QString())},
            {"loggedin_role", role}};
}

QByteArray SignedInUser::authorization(const QString &token)
{
    return "token " + token.toUtf8();
}
