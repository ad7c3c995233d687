#pragma once

#include "controllers/root_controller.h"

#include <QList>

class AppAccessLevelEntity;

// The areas the app-wide search shows, in order, for who is signed in with which rights.
namespace GlobalSearchPages {

// Products (signed out, or signed in without any price list), documents, the price list or else
// download price, the partner's price list, the three matrices (not in presentation mode), the
// gallery and the favourites.
[[nodiscard]] QList<SideBarEnum> compute(bool signedIn, const AppAccessLevelEntity &access, bool presentationMode);

// The same for the current sign-in and settings.
[[nodiscard]] QList<SideBarEnum> current();

} // namespace GlobalSearchPages
