/*
 * Reads the exchange rates as optional texts through a table of reply keys and members, which
 * readReplyTexts applies to the record.
 */
#include "login_user_settings_remote_model.h"

#include "data/models/remote/reply_text_record.h"

namespace {
using RateKey = RecordMap::Field<LoginUserSettingsRemoteModel, std::optional<QString>>;
// The member pointers name fields inherited from LoginUserSettingsFields; a rate without an entry
// here would stay absent.
constexpr auto kRateKeys = std::to_array<RateKey>({{"aed_rate", &LoginUserSettingsRemoteModel::aedRate},
                                                   {"rmb_rate", &LoginUserSettingsRemoteModel::rmbRate},
                                                   {"inr_rate", &LoginUserSettingsRemoteModel::inrRate}});
} // namespace

LoginUserSettingsRemoteModel LoginUserSettingsRemoteModel::fromMap(const QJsonObject &map)
{
    LoginUserSettingsRemoteModel r;
    readReplyTexts(map, r, kRateKeys);
    return r;
}
