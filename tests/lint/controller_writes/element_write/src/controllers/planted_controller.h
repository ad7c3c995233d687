// A controller with public fields, as the check's fixtures need them.
#pragma once

#include "core/controller.h"

#include <QStringList>

class PlantedController final : public Controller {
public:
    static PlantedController &instance();
    void addName(const QString &name) { names.append(name); }

    QStringList names;
};
