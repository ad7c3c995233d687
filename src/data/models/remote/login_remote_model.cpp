/*
 * Assembles the sign-in record from parts that may each be missing. A container of the wrong JSON
 * kind is skipped as if absent, but once a container is accepted, its own model reads it and an
 * error inside it fails the whole reply.
 */
#include "login_remote_model.h"

#include "data/models/remote/reply_reader.h"

LoginRemoteModel LoginRemoteModel::fromMap(const QJsonObject &map)
{
    LoginRemoteModel r;
    if (const QJsonValue profile = map.value(QStringLiteral("profile")); profile.isObject())
        r.profile = LoginProfileRemoteModel::fromMap(profile.toObject());

    // An "access_level" that is no object counts as absent.
    const QJsonValue accessLevel = map.value(QStringLiteral("access_level"));
    // toObject gives an empty object for any other kind, so both lookups below then find nothing.
    const QJsonObject access = accessLevel.toObject();
    if (const QJsonValue function = access.value(QStringLiteral("function")); function.isArray())
        r.function = ReplyReader::records<LoginAccessLevelRemoteModel>(function.toArray(), QStringLiteral("function"));
    // This "global_setting" sits inside "access_level" and holds the rates; the top-level key of
    // the same name, read further down, fills globalSettings.
    if (const QJsonValue rates = access.value(QStringLiteral("global_setting")); rates.isObject())
        r.userSettings = LoginUserSettingsRemoteModel::fromMap(rates.toObject());

    if (const QJsonValue am = map.value(QStringLiteral("am_detail")); am.isArray())
        r.amDetail = ReplyReader::records<LoginAMDetailRemoteModel>(am.toArray(), QStringLiteral("am_detail"));
    if (const QJsonValue global = map.value(QStringLiteral("global_setting")); global.isObject())
        r.globalSettings = LoginGlobalSettingsRemoteModel::fromMap(global.toObject());
    r.deviceToken = ReplyReader::text(map, QStringLiteral("device_token"));
    return r;
}
