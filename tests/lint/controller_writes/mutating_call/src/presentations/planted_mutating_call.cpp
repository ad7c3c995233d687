// A screen that changes a controller's member in place through a call on it.
#include "controllers/planted_controller.h"

void plantedMutatingCall(PlantedController *controller)
{
    controller->addName(QStringLiteral("kept"));
    if (!controller->names.isEmpty())
        controller->names.clear();
}
