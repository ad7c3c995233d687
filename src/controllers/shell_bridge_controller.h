#pragma once

#include "core/controller.h"
#include "core/controller_registry.h"

#include <functional>

class QWidget;
class VDNavigatorKey;

// The hand-over points of the sections whose screens are still to come. Each feature sets its
// hook when it lands; until then the shell does without it (a plain dialog page, no nested
// navigation). Everything the shell shows of sign-in, permissions, busy flags and the
// synchronisation it reads from the controllers that own it.
class ShellBridgeController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(ShellBridgeController)
public:
    // The content of the global search dialog.
    std::function<QWidget *()> makeGlobalSearch;
    // Opens the user's own page inside the profile section ("View Profile").
    std::function<void()> openMyProfile;
    // The catalog section's own navigator, where Alt with a digit opens a top-level category.
    VDNavigatorKey *productsNavigator = nullptr;
};
