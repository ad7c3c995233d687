#pragma once

#include "vd_switch_base.h"

// The settings pages' switch: scaled to the width when one is given, else at its natural size.
class CustomSwitchWidget final : public VDSwitchBase {
    Q_OBJECT
public:
    CustomSwitchWidget(bool value, std::optional<qreal> width, std::function<void(bool)> onChanged,
                       QWidget *parent = nullptr, VDSwitchStyle style = VDSwitchStyle::defaults())
        : VDSwitchBase(value, width, std::move(onChanged), parent, std::move(style))
    {
    }
};
