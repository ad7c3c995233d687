#pragma once

#include "core/controller.h"
#include "core/controller_registry.h"

#include <chrono>

// Starts the first synchronisation run a little after start-up creates it; it tests no
// connectivity.
class InternetConnectionController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(InternetConnectionController)
public:
    static constexpr std::chrono::milliseconds firstRunDelay{700};

    void onInit() override;
};
