#pragma once

#include "vd_switch_base.h"

// The kit's switch, always scaled to the given width.
class VDSwitchWidget final : public VDSwitchBase {
    Q_OBJECT
public:
    VDSwitchWidget(bool value, qreal width, std::function<void(bool)> onChanged, QWidget *parent = nullptr,
                   VDSwitchStyle style = VDSwitchStyle::defaults())
        : VDSwitchBase(value, width, std::move(onChanged), parent, std::move(style))
    {
    }
};
