/*
 * Reads an account manager's optional texts through a table that pairs each reply key with the
 * member it fills, so fromMap itself names no key.
 */
#include "login_am_detail_remote_model.h"

#include "data/models/remote/reply_text_record.h"

namespace {
using AmDetailKey = RecordMap::Field<LoginAMDetailRemoteModel, std::optional<QString>>;
// A new member needs an entry here to be read; std::to_array takes the count from the list.
constexpr auto kAmDetailKeys = std::to_array<AmDetailKey>({{"id", &LoginAMDetailRemoteModel::id},
                                                           {"name", &LoginAMDetailRemoteModel::name},
                                                           {"email", &LoginAMDetailRemoteModel::email},
                                                           {"wa_number", &LoginAMDetailRemoteModel::waNumber}});
} // namespace

LoginAMDetailRemoteModel LoginAMDetailRemoteModel::fromMap(const QJsonObject &map)
{
    LoginAMDetailRemoteModel r;
    readReplyTexts(map, r, kAmDetailKeys);
    return r;
}
