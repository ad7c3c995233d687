// A screen that assigns a controller's member through its instance.
#include "controllers/planted_controller.h"

void plantedInstanceWrite()
{
    PlantedController::instance().setOpen(false);
    PlantedController::instance().isOpen = true;
}
