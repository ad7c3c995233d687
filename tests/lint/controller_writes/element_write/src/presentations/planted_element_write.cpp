// A screen that assigns an element of a controller's member.
#include "controllers/planted_controller.h"

void plantedElementWrite()
{
    const bool same = PlantedController::instance().names[0] == QStringLiteral("a");
    if (!same)
        PlantedController::instance().names[0] = QStringLiteral("a");
}
