#pragma once

#include "vd_divider_widget.h"

// A horizontal line across its box, no indents.
class VDHorizontalDividerWidget final : public VDDividerWidget {
    Q_OBJECT
public:
    explicit VDHorizontalDividerWidget(QWidget *parent = nullptr, VDDividerStyle style = VDDividerStyle::defaults())
        : VDDividerWidget(Qt::Horizontal, parent, std::move(style))
    {
    }
};
