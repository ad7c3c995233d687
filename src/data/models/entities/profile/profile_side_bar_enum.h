#pragma once

#include <QString>

// The pages of the profile section, in the order of its menu.
enum class ProfileSideBarEnum { myProfile, security, general, usersPermissions };

// "ProfileSideBarEnum." followed by the value's name.
[[nodiscard]] inline QString profileSideBarText(ProfileSideBarEnum value)
{
    switch (value) {
    case ProfileSideBarEnum::myProfile: return QStringLiteral("ProfileSideBarEnum.myProfile");
    case ProfileSideBarEnum::security: return QStringLiteral("ProfileSideBarEnum.security");
    case ProfileSideBarEnum::general: return QStringLiteral("ProfileSideBarEnum.general");
    case ProfileSideBarEnum::usersPermissions: return QStringLiteral("ProfileSideBarEnum.usersPermissions");
    }
    return {};
}
