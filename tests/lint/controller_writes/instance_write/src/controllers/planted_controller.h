// A controller with a public field, as the check's fixtures need one.
#pragma once

#include "core/controller.h"

class PlantedController final : public Controller {
public:
    static PlantedController &instance();
    void setOpen(bool value) { isOpen = value; }

    bool isOpen = false;
};
