// A screen that assigns a controller's member through the pointer its header declares.
#include "planted_member_pointer.h"

#include "controllers/planted_controller.h"

void PlantedMemberPointer::open()
{
    m_controller->isOpen |= true;
}
