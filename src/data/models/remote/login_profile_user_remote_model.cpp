/*
 * Reads the user part of a profile, with `isUser` choosing between two key sets for the same
 * fields. The first and last name come from splitting one full-name text, and the branches from
 * splitting a comma-separated one.
 */
#include "login_profile_user_remote_model.h"

#include "data/models/remote/reply_reader.h"

namespace {

std::optional<QString> readKey(const QJsonObject &map, const char *key)
{
    // An empty key marks a field that has no counterpart in the chosen key set.
    if (key[0] == '\0')
        return std::nullopt;
    return ReplyReader::nonEmptyText(map, QString::fromLatin1(key));
}

std::optional<QString> piece(const QStringList &pieces, qsizetype index)
{
    if (index >= pieces.size() || pieces[index].isEmpty())
        return std::nullopt;
    return pieces[index];
}

} // namespace

LoginProfileUserRemoteModel LoginProfileUserRemoteModel::fromMap(const QJsonObject &map, bool isUser)
{
    LoginProfileUserRemoteModel r;
    if (const auto name = readKey(map, isUser ? "name" : "admin_name")) {
        const QStringList pieces = name->split(QLatin1Char(' '));
        r.fname = piece(pieces, 0);
        // "Ann Lee" gives Ann and Lee; "Ann" alone leaves lname absent.
        r.lname = piece(pieces, 1);
    }
#define VTX_READ(field, userKey, otherKey) r.field = readKey(map, isUser ? userKey : otherKey);
    VTX_LOGIN_PROFILE_USER_TEXT_FIELDS(VTX_READ)
#undef VTX_READ
    if (const auto branches = ReplyReader::text(map, QStringLiteral("branch_location"))) {
        // Empty pieces are kept: "A, B,,C" gives A, B, an empty text and C.
        for (const QString &branch : branches->split(QLatin1Char(',')))
            r.branchLocation.append(branch.trimmed());
    }
    return r;
}
