#pragma once

#include "login_local_model.h"

struct LoginRemoteModel;
struct LoginProfileRemoteModel;
struct LoginAccessLevelRemoteModel;
struct LoginAMDetailRemoteModel;
struct LoginUserSettingsRemoteModel;
struct LoginGlobalSettingsRemoteModel;

// Turns a sign-in reply into the stored record: every value copied unchanged, nothing trimmed
// or defaulted; switches are true exactly for the text "1".
class LoginLocalModelConverter final {
public:
    // The whole record, id 1, token from the reply's device token.
    [[nodiscard]] static LoginLocalModel fromRemote(const LoginRemoteModel &reply);

    [[nodiscard]] static LoginProfileLocalModel profile(const LoginProfileRemoteModel &remote);
    [[nodiscard]] static LoginAccessLevelLocalModel accessLevel(const LoginAccessLevelRemoteModel &remote);
    [[nodiscard]] static LoginAMDetailLocalModel amDetail(const LoginAMDetailRemoteModel &remote);
    [[nodiscard]] static std::optional<LoginUserSettingsLocalModel>
    userSettings(const std::optional<LoginUserSettingsRemoteModel> &remote);
    [[nodiscard]] static std::optional<LoginGlobalSettingsLocalModel>
    globalSettings(const std::optional<LoginGlobalSettingsRemoteModel> &remote);
};
