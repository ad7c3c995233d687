// A screen that takes the address of a controller's member, for a widget to write through.
#include "controllers/planted_controller.h"

void plantedAddressOf(QStringList *&target, bool shown)
{
    auto &controller = PlantedController::instance();
    const bool any = shown && controller.names.isEmpty();
    target = any ? nullptr : &controller.names;
}
