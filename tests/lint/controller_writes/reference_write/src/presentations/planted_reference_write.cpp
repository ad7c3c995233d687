// A screen that assigns a controller's member through a reference to it.
#include "controllers/planted_controller.h"

void plantedReferenceWrite()
{
    auto &controller = PlantedController::instance();
    if (controller.isOpen == false)
        controller.isOpen = true;
}
