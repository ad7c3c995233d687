// A screen that assigns a controller's member through another name for its pointer.
#include "controllers/planted_controller.h"

void plantedAliasWrite(PlantedController *controller)
{
    auto *form = controller;
    const auto apply = [form](bool on) { form->isOpen = on; };
    apply(true);
}
