/*
 * Reads an update reply into its model, with missing texts becoming empty. The release notes are
 * JSON inside a text, so they go through a second parse.
 */
#include "app_update_response_model.h"

#include "data/models/remote/reply_reader.h"

namespace {

QStringList releaseNoteLines(const QJsonObject &map)
{
    const QString text = ReplyReader::text(map, QStringLiteral("release_note")).value_or(QString()).trimmed();
    // Missing, null and blank notes all end here as an empty list; a blank text would otherwise
    // reach the JSON reader.
    if (text.isEmpty())
        return {};
    return ReplyReader::textsInJson(text, "The release notes are not a list", "A release note is not a text");
}

} // namespace

AppUpdateResponseModel AppUpdateResponseModel::fromMap(const QJsonObject &map)
{
    AppUpdateResponseModel model;
    model.version = ReplyReader::text(map, QStringLiteral("version")).value_or(QString());
    model.releaseNotes = releaseNoteLines(map);
    model.url = ReplyReader::text(map, QStringLiteral("url")).value_or(QString());
    // Brings the digest to one spelling: " AB12 " becomes "ab12".
    model.sha256 = ReplyReader::text(map, QStringLiteral("sha256")).value_or(QString()).trimmed().toLower();
    // Read only for their shape.
    (void)ReplyReader::text(map, QStringLiteral("file_path"));
    (void)ReplyReader::text(map, QStringLiteral("env"));
    return model;
}
